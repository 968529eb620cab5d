# Runs the game with --version: it must print "tavrin VERSION" and nothing else, and exit with 0
# before opening a window.
execute_process(COMMAND ${GAME} --version
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the game exited with ${result}:\n${output}${errors}")
endif()
if(NOT "${output}" STREQUAL "tavrin ${VERSION}\n" OR NOT "${errors}" STREQUAL "")
  message(FATAL_ERROR "expected 'tavrin ${VERSION}', got:\n${output}${errors}")
endif()
