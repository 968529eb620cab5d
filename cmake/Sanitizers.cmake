# Instrumented builds of the whole tree (our code; the Debian libraries stay as they are).
# - TAVRIN_SANITIZE: AddressSanitizer (leaks included) and UndefinedBehaviorSanitizer, with
#   float-to-int overflow, stopping at the first report. scripts/test --sanitize builds with it.
# - TAVRIN_FUZZ (clang only): the same, plus libFuzzer's coverage, and the fuzz/ targets built as
#   libFuzzer programs. scripts/fuzz builds with it.
option(TAVRIN_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(TAVRIN_FUZZ "Build the libFuzzer targets of fuzz/ (clang)" OFF)

if(TAVRIN_SANITIZE OR TAVRIN_FUZZ)
  set(TAVRIN_SANITIZER_FLAGS
      -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${TAVRIN_SANITIZER_FLAGS})
  add_link_options(${TAVRIN_SANITIZER_FLAGS})
endif()

if(TAVRIN_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TAVRIN_FUZZ needs clang (libFuzzer): configure with CXX=clang++ CC=clang")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
