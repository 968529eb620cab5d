# Runs the game with a flag it does not know: it must exit with 2, name the flag in one line on
# stderr and show the usage there (both the game's and the window's flags), and print nothing
# on stdout.
execute_process(COMMAND ${GAME} --bogus
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 2)
  message(FATAL_ERROR "the game exited with ${result}, not 2:\n${output}${errors}")
endif()
if(NOT "${output}" STREQUAL "")
  message(FATAL_ERROR "the refusal went to stdout:\n${output}")
endif()
string(REGEX MATCH "^tavrin: [^\n]*'--bogus'[^\n]*\n" line "${errors}")
if(line STREQUAL "")
  message(FATAL_ERROR "the first line does not name the flag:\n${errors}")
endif()
foreach(part "Usage: tavrin" "--data-dir DIR" "--window WxH" "--screenshot FILE" "--version")
  string(FIND "${errors}" "${part}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the usage on stderr lacks '${part}':\n${errors}")
  endif()
endforeach()
