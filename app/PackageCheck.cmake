# Makes the Debian package of the build in BUILD with CPACK into WORK and reads it back: it holds
# the program, its assets and its menu entry under /usr, and declares the libraries it needs.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CPACK} --config ${BUILD}/CPackConfig.cmake -B ${WORK}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
file(GLOB package ${WORK}/tavrin_*.deb)
if(NOT result EQUAL 0 OR package STREQUAL "")
  message(FATAL_ERROR "cpack failed with ${result}:\n${output}${errors}")
endif()
execute_process(COMMAND dpkg-deb --field ${package} Depends OUTPUT_VARIABLE depends RESULT_VARIABLE result)
foreach(dependency libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libbox2d2 librecast1 libsqlite3-0 libgles2
                   libegl1 libgl1-mesa-dri)
  string(FIND "${depends}" "${dependency}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package does not depend on ${dependency}: ${depends}")
  endif()
endforeach()
execute_process(COMMAND dpkg-deb --contents ${package} OUTPUT_VARIABLE contents)
foreach(file ./usr/bin/tavrin ./usr/share/tavrin/assets/Stages/stage1.json ./usr/share/applications/tavrin.desktop
             ./usr/share/icons/hicolor/256x256/apps/tavrin.png)
  string(FIND "${contents}" " ${file}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package lacks ${file}:\n${contents}")
  endif()
endforeach()
