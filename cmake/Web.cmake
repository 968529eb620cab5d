# The WebAssembly build (emcmake cmake, Debian's emscripten): the libraries come from the prefix
# scripts/web builds them into (Recast/Detour from third_party/), under the same target names as
# the desktop's Debian packages. cmake/Dependencies.cmake finds them.
set(TAVRIN_WEB_PREFIX "" CACHE PATH "Where scripts/web installed the libraries built for the web")
if(NOT IS_DIRECTORY "${TAVRIN_WEB_PREFIX}/lib")
  message(FATAL_ERROR "TAVRIN_WEB_PREFIX ('${TAVRIN_WEB_PREFIX}') holds no libraries: build the web version with scripts/web")
endif()
# Emscripten's toolchain looks for packages only below its root paths; the prefix comes first,
# before the sysroot, whose SDL2 package would ask for emscripten's SDL port.
list(PREPEND CMAKE_FIND_ROOT_PATH "${TAVRIN_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${TAVRIN_WEB_PREFIX}")

# No test binaries or benchmarks in a browser; the browser test drives the game itself.
set(TAVRIN_BUILD_TESTS OFF CACHE BOOL "Build the test binaries" FORCE)
set(TAVRIN_BUILD_BENCH OFF CACHE BOOL "Build the benchmarks" FORCE)

# Routines catch what an exception ends; the JSON reader throws. libc++ 13 has coroutines only
# as <experimental/coroutine>, which clang 14 accepts with a warning (engine/core/CompatCoroutine.h).
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# The targets the desktop gets from its packages and pkg-config, once the packages are found.
function(tavrin_web_targets)
  foreach(library SDL2_mixer SDL2_ttf)
    if(NOT TARGET ${library}::${library})
      add_library(${library}::${library} INTERFACE IMPORTED)
      target_link_libraries(${library}::${library} INTERFACE ${library}::${library}-static)
    endif()
  endforeach()
  # GL ES 3.0 is WebGL 2, from emscripten's own library.
  add_library(PkgConfig::GLESV2 INTERFACE IMPORTED GLOBAL)
  target_link_options(PkgConfig::GLESV2 INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
  # stb: its headers and one object with the implementations (Debian's libstb has them built in).
  add_library(PkgConfig::STB INTERFACE IMPORTED GLOBAL)
  target_include_directories(PkgConfig::STB SYSTEM INTERFACE "${TAVRIN_WEB_PREFIX}/include")
  target_link_libraries(PkgConfig::STB INTERFACE "${TAVRIN_WEB_PREFIX}/lib/libstb.a")
endfunction()
