#!/usr/bin/env bash
# Fails when a tracked C++ file differs from .clang-format's style (clang-format-14, the
# version CI installs) or includes one file twice. With file arguments, checks only those.
#   scripts/check-format.sh                  # every tracked .h / .cpp
#   scripts/check-format.sh engine/ui/*.cpp  # some
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files -- '*.h' '*.hpp' '*.cpp' '*.cc')
fi
[ ${#files[@]} -gt 0 ] || exit 0
command -v clang-format-14 >/dev/null || { echo "check-format: clang-format-14 is missing (apt-get install clang-format-14)" >&2; exit 2; }

bad=0
# A repeated include: the same header named twice in one file (spelling as written).
for file in "${files[@]}"; do
  repeated=$(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "$file" | sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*//; s/[[:space:]]*(\/\/.*)?$//' | sort | uniq -d || true)
  if [ -n "$repeated" ]; then
    while IFS= read -r header; do echo "$file: includes $header more than once"; done <<<"$repeated"
    bad=1
  fi
done

if ! printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P 4 clang-format-14 --style=file --dry-run -Werror; then
  bad=1
fi

if [ $bad -ne 0 ]; then
  echo "check-format: fix the above (clang-format-14 -i --style=file FILE applies the format)" >&2
  exit 1
fi
echo "check-format: ${#files[@]} files in style"
