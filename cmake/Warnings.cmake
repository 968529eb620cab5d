# Our own targets build with warnings as errors; third-party headers are included as system headers.
function(tavrin_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Werror
    -Wno-missing-field-initializers
    $<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>)
endfunction()

# A library of our own: sources listed by the caller, includes rooted at the repository.
function(tavrin_library target)
  add_library(${target} STATIC ${ARGN})
  target_include_directories(${target} PUBLIC ${TAVRIN_ROOT})
  tavrin_warnings(${target})
endfunction()
