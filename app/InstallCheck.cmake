# Installs the build in BUILD into a fresh prefix under WORK, as `cmake --install` does for a user,
# and starts the installed program for a few frames from outside the source tree: it must find
# its assets, the menu entry and the icon must be in place, and a broken installed stage must
# stop it (so the installed assets are the ones it read).
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(prefix ${WORK}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed with ${result}:\n${errors}")
endif()
foreach(file bin/tavrin share/tavrin/assets/Stages/stage1.json share/tavrin/assets/Fonts/DejaVuSans.ttf
             share/applications/tavrin.desktop share/icons/hicolor/256x256/apps/tavrin.png)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "the install lacks ${file}")
  endif()
endforeach()
file(STRINGS ${prefix}/share/applications/tavrin.desktop entry)
foreach(line "[Desktop Entry]" "Type=Application" "Exec=tavrin" "Icon=tavrin")
  if(NOT line IN_LIST entry)
    message(FATAL_ERROR "the menu entry lacks '${line}':\n${entry}")
  endif()
endforeach()

function(run_installed)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=TAVRIN_ASSETS_DIR
                          ${prefix}/bin/tavrin --data-dir ${WORK}/data --frames 5 --screenshot ${WORK}/shot.png
                  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_VARIABLE output)
  set(result ${result} PARENT_SCOPE)
  set(errors "${errors}" PARENT_SCOPE)
  set(output "${output}" PARENT_SCOPE)
endfunction()

run_installed()
if(NOT result EQUAL 0 OR NOT EXISTS ${WORK}/shot.png)
  message(FATAL_ERROR "the installed game exited with ${result}:\n${output}${errors}")
endif()
if(NOT "${output}${errors}" STREQUAL "")
  message(FATAL_ERROR "the installed game printed:\n${output}${errors}")
endif()

file(WRITE ${prefix}/share/tavrin/assets/Stages/stage1.json "{")
run_installed()
string(FIND "${errors}" "Stages/stage1.json: not valid JSON" named)
if(NOT result EQUAL 1 OR named EQUAL -1)
  message(FATAL_ERROR "with its installed stage broken the game exited with ${result}:\n${errors}")
endif()
