#!/usr/bin/env bash
# A short run of every fuzz harness on its seeds (build them with: cmake --preset fuzz && cmake
# --build --preset fuzz). New inputs go to a scratch folder, so the seed corpora stay as built.
# FUZZ_RUNS (default 2000) runs per harness; any crash or sanitizer report fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build/fuzz}
RUNS=${FUZZ_RUNS:-2000}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
shopt -s nullglob
harnesses=("$BUILD"/fuzz-*)
[ ${#harnesses[@]} -gt 0 ] || { echo "fuzz-smoke: no harnesses in $BUILD" >&2; exit 1; }
for harness in "${harnesses[@]}"; do
  [ -x "$harness" ] || continue
  name=${harness##*/fuzz-}
  mkdir -p "$scratch/$name"
  echo "fuzz-smoke: $name ($RUNS runs)"
  "$harness" -runs="$RUNS" -max_len=65536 -timeout=10 -rss_limit_mb=2048 "$scratch/$name" "$BUILD/fuzz-seeds/$name" \
    >"$scratch/$name.log" 2>&1 || { tail -40 "$scratch/$name.log" >&2; echo "fuzz-smoke: $name failed" >&2; exit 1; }
done
echo "fuzz-smoke: ${#harnesses[@]} harnesses passed"
