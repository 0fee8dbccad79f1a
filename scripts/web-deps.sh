#!/usr/bin/env bash
# Builds the game's libraries for WebAssembly from Debian's source packages, static, with only the
# features the game uses, into a prefix under the cache folder. Prints the prefix's path last.
# A prefix whose recipe (this file) and compiler are unchanged is reused as it is.
#
# Usage: bash scripts/web-deps.sh [cache folder]   (default: $XDG_CACHE_HOME/emoji-puzzle-web)
set -euo pipefail

cache="${1:-${XDG_CACHE_HOME:-$HOME/.cache}/emoji-puzzle-web}"
jobs="${WEB_JOBS:-$(nproc)}"
recipe="$( (cat "$0"; emcc --version | head -1) | sha256sum | cut -c1-12)"
prefix="$cache/deps-$recipe"
src="$cache/src"
work="$cache/build-$recipe"
log="$work/logs"

if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi
mkdir -p "$prefix/include" "$prefix/lib" "$src" "$work" "$log"

# Debian's optimising link step loads acorn from here.
export NODE_PATH=/usr/share/nodejs
export EM_PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
export CFLAGS="-O2"
export CXXFLAGS="-O2"

# The newest version of a source package that the archive still serves (a security update's
# sources can be missing from a mirror that has its binaries), unpacked with Debian's patches.
# Prints the unpacked folder.
fetch() {
  local package="$1" dir version
  dir="$(find "$src" -maxdepth 1 -type d -name "$package-[0-9]*" | head -1)"
  if [ -n "$dir" ] && [ -f "$dir/.unpacked" ]; then
    echo "$dir"
    return
  fi
  for version in $(apt-cache showsrc "$package" | awk '/^Version:/ {print $2}' | sort -urV); do
    if (cd "$src" && apt-get source -qq "$package=$version" >"$log/fetch-$package.log" 2>&1); then
      dir="$(find "$src" -maxdepth 1 -type d -name "$package-[0-9]*" | head -1)"
      touch "$dir/.unpacked"
      echo "$dir"
      return
    fi
  done
  echo "web-deps: cannot fetch the source package '$package' (see $log/fetch-$package.log;" \
    "deb-src entries must be enabled: bash scripts/setup.sh --web)" >&2
  return 1
}

# One CMake project, configured for Emscripten, built and installed into the prefix.
cmake_lib() {
  local name="$1" dir="$2"
  shift 2
  {
    emcmake cmake -S "$dir" -B "$work/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
      -DBUILD_SHARED_LIBS=OFF -DCMAKE_POLICY_DEFAULT_CMP0074=NEW "$@" &&
      cmake --build "$work/$name" -j "$jobs" &&
      cmake --install "$work/$name"
  } >"$log/$name.log" 2>&1
}

# C sources compiled straight into one static library, side by side, for the libraries whose
# own build would spend minutes probing the compiler (each probe is a whole WebAssembly link).
# Usage: compile_lib NAME LIBRARY "FLAGS" FILE...
compile_lib() {
  local name="$1" library="$2" flags="$3"
  shift 3
  local objects="$work/$name"
  mkdir -p "$objects"
  (
    printf '%s\n' "$@" | xargs -P "$jobs" -I{} sh -c \
      'emcc -O2 '"$flags"' -c "$1" -o "$2/$(echo "$1" | tr / _).o"' _ {} "$objects" &&
      rm -f "$prefix/lib/$library" && emar rcs "$prefix/lib/$library" "$objects"/*.o
  ) >"$log/$name.log" 2>&1
}

# Runs one library's recipe once; a failure names the library and its log.
step() {
  local name="$1"
  shift
  [ -f "$prefix/.done-$name" ] && return 0
  local started=$SECONDS
  if ! "$@"; then
    echo "web-deps: building $name failed; the end of $log/$name.log:" >&2
    tail -n 30 "$log/$name.log" >&2 || true
    return 1
  fi
  touch "$prefix/.done-$name"
  echo "web-deps: $name built in $((SECONDS - started)) s" >&2
}

# Each recipe fails as a whole: a function called from a test runs without `set -e`.
build_zlib() {
  local dir
  dir="$(fetch zlib)" || return 1
  # Debian's source lacks the files of zlib's CMake project for Windows, so its own configure
  # script builds the static library, in a copy (it builds in place).
  (
    rm -rf "$work/zlib" && cp -r "$dir" "$work/zlib" && cd "$work/zlib" &&
      emconfigure ./configure --static --prefix="$prefix" && emmake make -j "$jobs" libz.a &&
      emmake make install
  ) >"$log/zlib.log" 2>&1
}

build_png() {
  local dir
  dir="$(fetch libpng1.6)" || return 1
  cmake_lib png "$dir" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$prefix" -Dld-version-script=OFF
}

build_freetype() {
  local dir
  dir="$(fetch freetype)" || return 1
  # The colour emoji are PNG bitmaps inside the font.
  cmake_lib freetype "$dir" -DFT_REQUIRE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON -DZLIB_ROOT="$prefix"
}

build_sdl2() {
  local dir
  dir="$(fetch libsdl2)" || return 1
  # SDL's own configuration for the browser (include/SDL_config_emscripten.h): no threads; video,
  # events, audio and timers through the browser. Its drivers for other systems are left out.
  local files=() d
  files+=("$dir"/src/*.c "$dir"/src/dynapi/SDL_dynapi.c "$dir"/src/libm/*.c)
  for d in atomic audio cpuinfo events file haptic joystick locale misc power render sensor stdlib thread \
    timer video audio/emscripten audio/disk audio/dummy video/emscripten video/yuv2rgb render/opengles2 \
    render/software joystick/emscripten joystick/virtual filesystem/emscripten timer/unix haptic/dummy \
    sensor/dummy power/emscripten loadso/dlopen locale/emscripten misc/emscripten thread/generic; do
    files+=("$dir/src/$d"/*.c)
  done
  compile_lib sdl2 libSDL2.a "-I$dir/include" "${files[@]}" &&
    mkdir -p "$prefix/include/SDL2" && cp "$dir"/include/*.h "$prefix/include/SDL2/"
}

build_sndfile() {
  local dir
  dir="$(fetch libsndfile)" || return 1
  # The clips are plain WAV: no codec libraries.
  cmake_lib sndfile "$dir" -DENABLE_EXTERNAL_LIBS=OFF -DENABLE_MPEG=OFF -DBUILD_PROGRAMS=OFF \
    -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF -DENABLE_CPACK=OFF -DBUILD_REGTEST=OFF
}

build_fmt() {
  local dir
  dir="$(fetch fmtlib)" || return 1
  cmake_lib fmt "$dir" -DFMT_TEST=OFF -DFMT_DOC=OFF
}

build_json() {
  local dir
  dir="$(fetch nlohmann-json3)" || return 1
  cmake_lib json "$dir" -DJSON_BuildTests=OFF -DJSON_Install=ON
}

build_crypto() {
  local dir
  dir="$(fetch openssl)" || return 1
  # libcrypto only, for AES-128-CBC and Base64: no assembly, threads, engines or sockets.
  # OpenSSL's own configure takes the compiler by name (its wrapper would prefix it again).
  (
    mkdir -p "$work/crypto" && cd "$work/crypto" &&
      "$dir/Configure" linux-generic32 --prefix="$prefix" --libdir=lib --openssldir=/ssl \
        no-asm no-shared no-threads no-dso no-engine no-async no-sock no-afalgeng no-ui-console \
        no-tests no-comp no-ct no-ocsp no-srp no-cms no-ts no-cmp no-legacy no-module \
        CC=emcc AR=emar RANLIB=emranlib CFLAGS="-O2" &&
      make -j "$jobs" build_generated && make -j "$jobs" libcrypto.a &&
      cp libcrypto.a "$prefix/lib/" && mkdir -p "$prefix/include/openssl" &&
      cp "$dir"/include/openssl/*.h include/openssl/*.h "$prefix/include/openssl/"
  ) >"$log/crypto.log" 2>&1
}

# Sources first, one after another (apt-get source shares its download folder).
started=$SECONDS
for package in zlib libpng1.6 freetype libsdl2 libsndfile fmtlib nlohmann-json3 openssl; do
  fetch "$package" >/dev/null
done
echo "web-deps: sources ready in $((SECONDS - started)) s" >&2

# Independent chains build side by side; each library builds with every core.
pids=()
(step zlib build_zlib && step png build_png && step freetype build_freetype) & pids+=($!)
(step sdl2 build_sdl2) & pids+=($!)
(step crypto build_crypto) & pids+=($!)
(step sndfile build_sndfile && step fmt build_fmt && step json build_json) & pids+=($!)
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
[ "$failed" -eq 0 ] || exit 1

touch "$prefix/.complete"
echo "web-deps: all libraries built in $((SECONDS - started)) s" >&2
echo "$prefix"
