#!/usr/bin/env bash
# Builds the web build's libraries for wasm from Debian's source packages with Emscripten: SDL2,
# SDL2_image (stb decoders), SDL2_mixer (WAV, OGG through stb_vorbis), FreeType and SDL2_ttf,
# Box2D, fmt and OpenSSL's libcrypto. The result goes into a cache outside the clone, one folder
# per set of package versions, so a second build only finds it and a new version builds afresh.
# Prints the prefix folder on its last line.
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
CACHE="${LORQ_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/lorq-web}"
JOBS="${CMAKE_BUILD_PARALLEL_LEVEL:-4}"
SOURCES=(libsdl2 libsdl2-image libsdl2-mixer freetype libsdl2-ttf box2d fmtlib openssl)
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"  # Emscripten's JS optimiser uses Debian's acorn

bash "$ROOT/scripts/install-web-deps.sh"

# From the release's own suite (a security suite's sources may be missing on the mirror).
SUITE="${LORQ_WEB_SUITE:-$(. /etc/os-release && echo "$VERSION_CODENAME")}"
versions=$(for p in "${SOURCES[@]}"; do
  apt-get source --print-uris -qq "$p/$SUITE" | grep -o "'[^']*\.dsc'" | sed "s|.*/||; s|'||g"
done)
key=$( { echo "$versions"; emcc --version | head -1; sha1sum "$0" | cut -c1-40; } | sha1sum | cut -c1-16)
PREFIX="$CACHE/$key"
if [ -f "$PREFIX/.complete" ]; then
  echo "$PREFIX"
  exit 0
fi

WORK="$CACHE/work-$key"
rm -rf "$WORK" "$PREFIX"
mkdir -p "$WORK" "$PREFIX/include" "$PREFIX/lib"
cd "$WORK"
echo "web-deps: building into $PREFIX" >&2
echo "$versions" >&2
apt-get source -qq "${SOURCES[@]/%//$SUITE}" >/dev/null 2>&1 || apt-get source "${SOURCES[@]/%//$SUITE}" >&2
src() { find . -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; }

export CFLAGS="-O2" CXXFLAGS="-O2"
cmake_build() {  # name source-dir cmake-args...
  local name=$1 dir=$2
  shift 2
  echo "web-deps: $name" >&2
  emcmake cmake -S "$dir" -B "build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    "$@" >"build-$name.log" 2>&1 || { tail -40 "build-$name.log" >&2; exit 1; }
  { cmake --build "build-$name" -j "$JOBS" && cmake --install "build-$name"; } >>"build-$name.log" 2>&1 \
    || { tail -40 "build-$name.log" >&2; exit 1; }
}

cmake_build sdl2 "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_build freetype "$(src freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_build sdl2-ttf "$(src libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  -DSDL2TTF_INSTALL=ON
cmake_build sdl2-image "$(src libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_QOI=OFF
cmake_build sdl2-mixer "$(src libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_CMD=OFF
cmake_build box2d "$(src box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
cmake_build fmt "$(src fmtlib)" -DFMT_TEST=OFF -DFMT_DOC=OFF

# libcrypto only: the digests, AES and Base64 of engine/crypto; no threads, sockets or assembly.
echo "web-deps: openssl (libcrypto)" >&2
# (Chained with &&: errexit does not hold inside a subshell tested by ||.)
(
  cd "$(src openssl)" &&
  emconfigure ./Configure linux-generic32 no-asm no-threads no-shared no-dso no-engine no-sock no-tests \
    no-afalgeng no-async no-ui-console no-secure-memory --prefix="$PREFIX" --libdir=lib \
    CC=emcc AR=emar RANLIB=emranlib &&
  sed -i 's|^CROSS_COMPILE=.*|CROSS_COMPILE=|' Makefile &&
  emmake make -j "$JOBS" build_generated libcrypto.a &&
  cp libcrypto.a "$PREFIX/lib/" &&
  mkdir -p "$PREFIX/include/openssl" &&
  cp include/openssl/*.h "$PREFIX/include/openssl/"
) >"build-openssl.log" 2>&1 || { tail -40 "build-openssl.log" >&2; exit 1; }

# Header-only libraries come from the host's Debian packages.
cp -r /usr/include/nlohmann /usr/include/stb "$PREFIX/include/"

cd "$CACHE"
rm -rf "$WORK"
for lib in SDL2 SDL2_image SDL2_mixer SDL2_ttf freetype box2d fmt crypto; do
  [ -f "$PREFIX/lib/lib$lib.a" ] || { echo "web-deps: lib$lib.a was not built" >&2; exit 1; }
done
echo "$versions" >"$PREFIX/.complete"
echo "$PREFIX"
