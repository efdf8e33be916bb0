#!/usr/bin/env bash
# make web: the browser build into build/web/site (index.html, fruit.js, fruit.wasm, fruit.data).
# The wasm libraries come from scripts/web-deps.sh (cached outside the clone); the bundles from
# the desktop build's lorq-tool, exactly as the desktop game has them.
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"  # Emscripten's JS optimiser uses Debian's acorn
HOST_PRESET="${HOST_PRESET:-default}"
HOST="build/$HOST_PRESET"

bash scripts/install-deps.sh
PREFIX=$(bash scripts/web-deps.sh | tail -1)
[ -f "$HOST/CMakeCache.txt" ] || cmake --preset "$HOST_PRESET" ${CMAKE_ARGS:-} >/dev/null
cmake --build "$HOST" --target game_bundles

# Built for size (-Os, and -Oz at the link): the page is what a player downloads. Warnings are
# errors here as on the desktop.
LAUNCHER=()
command -v ccache >/dev/null && LAUNCHER=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DLORQ_WERROR=ON "${LAUNCHER[@]}" \
  -DLORQ_WEB_PREFIX="$PREFIX" -DLORQ_WEB_STREAMING="$PWD/$HOST/StreamingAssets" >/dev/null
cmake --build build/web
echo "web: the page is in build/web/site; serve it with $HOST/lorq-tool serve build/web/site --port 8080"
