#!/usr/bin/env bash
# Installs every Debian package the game, its tests and CI need. Safe to run again.
# --web adds what the browser build needs (scripts/web.sh): Emscripten, Chromium for its test,
# and the source packages' archive for building its libraries.
set -euo pipefail

packages=(
  cmake g++ ninja-build pkg-config
  libsdl2-dev libfreetype-dev libpng-dev
  libopenal-dev libsndfile1-dev
  nlohmann-json3-dev libssl-dev libfmt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-color-emoji fonts-dejavu-core python3-fonttools
  xvfb xauth hyperfine
  python3
  clang-14 libclang-rt-14-dev llvm-14
)
web=false
if [ "${1:-}" = "--web" ]; then
  web=true
  # dpkg-dev unpacks source packages; make and perl build OpenSSL; node runs the browser test.
  packages+=(emscripten chromium dpkg-dev make perl nodejs)
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive

update=false
# The browser build's libraries come from Debian's source packages: their index must be there.
if $web && ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  sources=/etc/apt/sources.list.d/debian.sources
  if [ -f "$sources" ]; then
    sed 's/^Types: deb$/Types: deb-src/' "$sources" | "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/emoji-puzzle-src.sources >/dev/null
  else
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm bookworm-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' |
      "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/emoji-puzzle-src.sources >/dev/null
  fi
  update=true
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then update=true; fi
if $update; then "${sudo_cmd[@]}" apt-get update -qq; fi
if [ ${#missing[@]} -gt 0 ]; then
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
