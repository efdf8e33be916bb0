#!/usr/bin/env bash
# make web-test: runs tests/web/web-test.mjs (puppeteer-core, installed once into a cache outside
# the clone; it downloads no browser) against the page of `make web` in Debian's chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-web-deps.sh
NODE_DIR="${LORQ_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/lorq-web}/node"
if [ ! -d "$NODE_DIR/node_modules/puppeteer-core" ]; then
  mkdir -p "$NODE_DIR"
  (cd "$NODE_DIR" && [ -f package.json ] || echo '{"private":true}' >"$NODE_DIR/package.json")
  PUPPETEER_SKIP_DOWNLOAD=1 npm install --prefix "$NODE_DIR" --no-audit --no-fund --silent puppeteer-core@22
fi
[ -f build/web/site/fruit.wasm ] || { echo "web-test: no page yet; run make web first" >&2; exit 1; }
# The desktop programs the test runs beside the page: lorq-tool serves it and builds the patch,
# fruit plays the same seed for the comparison.
HOST_PRESET="${HOST_PRESET:-default}"
cmake --build "build/$HOST_PRESET" --target fruit lorq-tool
LORQ_NODE_MODULES="$NODE_DIR/node_modules" HOST_BUILD="build/$HOST_PRESET" node --no-warnings "$PWD/tests/web/web-test.mjs" "$PWD"
