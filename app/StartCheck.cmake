# Runs the game offscreen for 150 frames (5 s: start, splash, first stage), which ends with a
# quit; the quit saves, so the progress file must exist in the data folder afterwards.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${GAME} --frames 150 --data-dir ${WORK}/data --screenshot ${WORK}/stage.png
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the game exited with ${result}:\n${output}${errors}")
endif()
if(NOT EXISTS ${WORK}/data/prefs.sqlite3)
  message(FATAL_ERROR "no progress file after the quit:\n${output}${errors}")
endif()
if(NOT "${errors}" STREQUAL "")
  message(FATAL_ERROR "the game wrote errors:\n${errors}")
endif()
