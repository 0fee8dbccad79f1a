# The sanitizer build (build-asan), shared by scripts/test.sh --sanitize and tests/fuzz/run.sh so
# that one build serves both: clang with AddressSanitizer and UndefinedBehaviorSanitizer, the
# libFuzzer coverage on every library, the suite and the fuzz targets. Line tables are enough
# for the sanitizers' stack traces and build much faster than full debug information.
set(CMAKE_CXX_COMPILER clang++-14 CACHE STRING "")
set(CMAKE_BUILD_TYPE "" CACHE STRING "")
set(CMAKE_CXX_FLAGS "-O1 -gline-tables-only" CACHE STRING "")
set(ENABLE_FUZZING ON CACHE BOOL "")
set(BUILD_BENCHMARKS OFF CACHE BOOL "")
