#!/usr/bin/env bash
# Installs what is missing, builds the game and plays it in a window.
# Extra arguments go to the game (see `--help`).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$(nproc)" --target emoji_puzzle
exec ./build/emoji_puzzle "$@"
