# Runs the game in a fresh folder WORK (its working directory) with ARGS, the variables named in
# UNSET removed from its environment, and compares its exit code with EXIT and its whole stdout
# and stderr with the one line each of STDOUT and STDERR (empty: nothing at all). @WORK@ in those
# texts stands for the folder and @SEMICOLON@ for a ';' (a test's arguments cannot carry one).
# With PREPARE set, a first run into the stage (5 s of game time) leaves saved progress in
# WORK/data.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(unset_arguments)
foreach(variable ${UNSET})
  list(APPEND unset_arguments --unset=${variable})
endforeach()
if(PREPARE)
  execute_process(COMMAND ${GAME} --data-dir data --frames 150 --screenshot prepare.png WORKING_DIRECTORY ${WORK}
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0 OR NOT EXISTS ${WORK}/data/prefs.sqlite3)
    message(FATAL_ERROR "the run that leaves saved progress exited with ${result}")
  endif()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${unset_arguments} ${GAME} ${ARGS} WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
foreach(stream STDOUT STDERR)
  string(REPLACE "@WORK@" "${WORK}" expected_${stream} "${${stream}}")
  string(REPLACE "@SEMICOLON@" ";" expected_${stream} "${expected_${stream}}")
  if(NOT expected_${stream} STREQUAL "")
    string(APPEND expected_${stream} "\n")
  endif()
endforeach()
if(NOT result EQUAL EXIT)
  message(FATAL_ERROR "the game exited with ${result}, not ${EXIT}:\n${output}${errors}")
endif()
if(NOT output STREQUAL expected_STDOUT)
  message(FATAL_ERROR "stdout was:\n${output}\nnot:\n${expected_STDOUT}")
endif()
if(NOT errors STREQUAL expected_STDERR)
  message(FATAL_ERROR "stderr was:\n${errors}\nnot:\n${expected_STDERR}")
endif()
