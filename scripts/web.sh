#!/usr/bin/env bash
# Builds the game for the browser and serves it on 127.0.0.1 (PORT, default 8080).
# --test instead plays it in headless Chromium as a phone (tests/web/browser_test.mjs) and leaves
# the screenshots in build-web/screenshots.
#
# Installs what it needs first (scripts/setup.sh --web); the libraries are built once from
# Debian's source packages into ${XDG_CACHE_HOME:-$HOME/.cache}/emoji-puzzle-web and reused.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=serve
case "${1:-}" in
  "") ;;
  --test) mode=test ;;
  *) echo "usage: bash scripts/web.sh [--test]" >&2; exit 2 ;;
esac

bash scripts/setup.sh --web
# WEB_JOBS: compile jobs for the libraries and the game (default: every core).
export WEB_JOBS="${WEB_JOBS:-$(nproc)}"
jobs="$WEB_JOBS"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/emoji-puzzle-web"
started=$SECONDS
prefix="$(bash scripts/web-deps.sh "$cache" | tail -n 1)"
echo "web: libraries ready in $((SECONDS - started)) s ($prefix)"

# Debian's Emscripten loads its JavaScript tools from there when it optimises.
export NODE_PATH=/usr/share/nodejs
started=$SECONDS
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DBUILD_BENCHMARKS=OFF -DWEB_DEPS_PREFIX="$prefix" >/dev/null
cmake --build build-web -j "$jobs" --target emoji_puzzle
echo "web: game built in $((SECONDS - started)) s"

site=build-web/site
if [ "$mode" = test ]; then
  exec node tests/web/browser_test.mjs "$site" --out build-web/screenshots
fi
port="${PORT:-8080}"
echo "web: playing at http://127.0.0.1:$port/emoji_puzzle.html (Ctrl+C stops)"
exec python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port"
