# Our own targets build with every warning on; third-party headers are included as system headers.
# scripts/build (our development and CI) makes warnings errors. A build configured by hand (a
# user's or a packager's, any build type) only reports them, so a compiler's new or false warning
# never stops it.
option(TAVRIN_WARNINGS_AS_ERRORS "Stop the build on any warning in our own code" OFF)

function(tavrin_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic
    $<$<BOOL:${TAVRIN_WARNINGS_AS_ERRORS}>:-Werror>
    -Wno-missing-field-initializers
    # GCC 12 reports -Wmaybe-uninitialized falsely, and -Wrestrict inside std::string at -O3
    # (a Release build of game/cafe/CafeBuilders.cpp).
    $<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized -Wno-restrict>)
endfunction()

# A library of our own: sources listed by the caller, includes rooted at the repository.
function(tavrin_library target)
  add_library(${target} STATIC ${ARGN})
  target_include_directories(${target} PUBLIC ${TAVRIN_ROOT})
  tavrin_warnings(${target})
endfunction()
