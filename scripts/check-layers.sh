#!/usr/bin/env bash
# Fails on an include that points up the layers or rooms. The order is the README's layout table
# (between the rooms:begin and rooms:end marks): headers include only their own room and earlier
# rows; a .cpp may also include its layer's facade (engine/app, framework/app).
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A rank
row=0
while IFS= read -r line; do
  case "$line" in '|---'*|'| rooms'*) continue ;; '|'*) ;; *) continue ;; esac
  row=$((row + 1))
  first=$(printf '%s' "$line" | cut -d'|' -f2)
  for room in $(printf '%s' "$first" | grep -o '`[^`]*`' | tr -d '`'); do rank[$room]=$row; done
done < <(sed -n '/<!-- rooms:begin -->/,/<!-- rooms:end -->/p' README.md)
[ ${#rank[@]} -gt 0 ] || { echo "check-layers: no rooms table in README.md" >&2; exit 2; }

# The room of a path: its longest listed prefix (engine/ui/Image.h -> engine/ui, game/X.h -> game).
room_of() {
  local p=$1 r best=""
  for r in "${!rank[@]}"; do
    case "$p" in "$r"/*) [ ${#r} -gt ${#best} ] && best=$r ;; esac
  done
  printf '%s' "$best"
}

bad=0
while IFS= read -r file; do
  from=$(room_of "$file")
  if [ -z "$from" ]; then
    echo "check-layers: $file: folder $(dirname "$file") is not in the README's layout table"; bad=1; continue
  fi
  while IFS= read -r inc; do
    to=$(room_of "$inc")
    [ -z "$to" ] && continue  # a library header or a file outside the layers
    [ "$to" = "$from" ] && continue
    [ "${rank[$to]}" -le "${rank[$from]}" ] && continue
    case "$file" in *.cpp) [ "$to" = "${from%%/*}/app" ] && continue ;; esac
    echo "check-layers: $file includes $inc: $to sits above $from"; bad=1
  done < <(grep -oE '^#include "[^"]+"' "$file" | sed 's/#include "//; s/"$//')
done < <(git ls-files -co --exclude-standard -- 'engine/*.h' 'engine/*.cpp' 'framework/*.h' 'framework/*.cpp' \
           'game/*.h' 'game/*.cpp' 'apps/*.h' 'apps/*.cpp' 'tools/*.h' 'tools/*.cpp')
[ $bad -eq 0 ] && echo "check-layers: every include points down"
exit $bad
