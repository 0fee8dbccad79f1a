#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite through CTest.
# --sanitize builds in build-asan with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

build=build
flags=(-DWARNINGS_AS_ERRORS=ON)
if [ "${1:-}" = "--sanitize" ]; then
  build=build-asan
  flags+=(-DENABLE_SANITIZERS=ON -DBUILD_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo)
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  if [ -f tests/lsan.supp ]; then export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"; fi
else
  flags+=(-DCMAKE_BUILD_TYPE=Release)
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
