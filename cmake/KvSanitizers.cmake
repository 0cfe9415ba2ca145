# Native builds that look for faults (clang only):
#   KV_SANITIZE  every target with AddressSanitizer and UndefinedBehaviorSanitizer; undefined
#                behaviour ends the program, so a test that meets any fails.
#   KV_FUZZ      the same plus libFuzzer's coverage, and the fuzz targets of tests/fuzz.
# scripts/build.sh turns both on in build/sanitize: the sanitized tests and the fuzzers share
# one compilation of the sources.
option(KV_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer (clang)" OFF)
option(KV_FUZZ "Build the libFuzzer fuzz targets, sanitized (clang)" OFF)

if(KV_SANITIZE OR KV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang" OR CMAKE_CROSSCOMPILING)
    message(FATAL_ERROR "KV_SANITIZE and KV_FUZZ need a native clang build (CMAKE_CXX_COMPILER=clang++)")
  endif()
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -O1)
  add_link_options(-fsanitize=address,undefined)
endif()
if(KV_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
