#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite through CTest.
# --sanitize builds in build-asan with AddressSanitizer and UndefinedBehaviorSanitizer (clang; the
# same build holds the fuzz targets of tests/fuzz/run.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

build=build
if [ "${1:-}" = "--sanitize" ]; then
  build=build-asan
  # Warnings are the normal build's job; this one only looks for faults at run time.
  flags=(-C scripts/sanitize.cmake)
  # A build folder an older script made with another compiler is made anew.
  if [ -f "$build/CMakeCache.txt" ] && ! grep -q '^ENABLE_FUZZING:BOOL=ON' "$build/CMakeCache.txt"; then
    rm -rf "$build"
  fi
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  if [ -f tests/lsan.supp ]; then export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"; fi
else
  flags=(-DWARNINGS_AS_ERRORS=ON -DCMAKE_BUILD_TYPE=Release)
fi

cmake -S . -B "$build" -G Ninja "${flags[@]}"
cmake --build "$build" -j "$(nproc)"
if [ "$build" = build ]; then
  # Window tests need a display: run the suite under a virtual one.
  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
else
  # The display libraries leak a little at exit, which LeakSanitizer cannot suppress, so the
  # sanitizer run goes without a display and the window tests skip themselves.
  env -u DISPLAY ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
fi
