#!/usr/bin/env bash
# Installs a build into a temporary prefix, copies the installed folder elsewhere, removes the
# original, and plays the copy headless from another working directory: the game must find its
# data from where it is. CTest runs it; by hand: bash scripts/install-test.sh build
set -euo pipefail
cmake=${CMAKE:-cmake}
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$cmake" --install "$build" --prefix "$work/prefix" > "$work/install.log"
cp -a "$work/prefix" "$work/copied"
rm -rf "$work/prefix"
mkdir "$work/elsewhere"
cd "$work/elsewhere"

status=0
"$work/copied/bin/emoji_puzzle" --headless --frames 120 > "$work/run.log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  cat "$work/run.log"
  echo "FAIL: the copied game exited with $status"
  exit 1
fi
if ! grep -q '\[GameManager\] New state: Playing' "$work/run.log"; then
  cat "$work/run.log"
  echo "FAIL: the copied game never reached Playing"
  exit 1
fi

# Without the copy's own assets it must stop and say where it looked, not find others.
mv "$work/copied/share/emoji_puzzle/assets" "$work/hidden"
if "$work/copied/bin/emoji_puzzle" --headless --frames 5 > "$work/hidden.log" 2>&1; then
  cat "$work/hidden.log"
  echo "FAIL: the copied game ran without its assets, so it reads them from somewhere else"
  exit 1
fi
if ! grep -qF "$work/copied/share/emoji_puzzle/assets" "$work/hidden.log"; then
  cat "$work/hidden.log"
  echo "FAIL: the copied game did not say where it looked for its assets"
  exit 1
fi
echo "The copied game reached Playing from $PWD, reading $work/copied/share/emoji_puzzle/assets"
