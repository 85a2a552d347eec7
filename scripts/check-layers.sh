#!/usr/bin/env bash
# Fails when an include in src runs back up the layers: logic (records, platform, render, lists, history,
# desk and every file compiled into velmora_logic) -> kit -> screens (the subsystems' windows) ->
# app; and when src/records names a screen control.
set -euo pipefail
cd "$(dirname "$0")/../src"

# A unit belongs to velmora_logic when its .cpp is listed in a velmora_logic block of its folder's
# CMakeLists; a header without a .cpp belongs to its folder's library (records and platform: logic).
logic_units=$(for f in */CMakeLists.txt; do
  dir=${f%/CMakeLists.txt}
  awk -v dir="$dir" '/target_sources\(velmora_logic/{on=1; next} on && /\)/{on=0} on{for(i=1;i<=NF;i++) if($i ~ /\.cpp$/){sub(/\.cpp$/,"",$i); print dir "/" $i}}' "$f"
done)

layer_of() { # path without extension -> 0 logic, 1 kit, 2 screen, 3 app
  local unit=$1 dir=${1%%/*}
  if grep -qx "$unit" <<<"$logic_units"; then echo 0; return; fi
  case $dir in
    records|platform|render|lists|history) echo 0 ;;
    kit) echo 1 ;;
    app) echo 3 ;;
    *) if [ -e "$unit.cpp" ] || [ "$unit" = "${unit%%/*}" ]; then echo 2; else echo 0; fi ;;
  esac
}

failures=0
while IFS= read -r file; do
  from=$(layer_of "${file%.*}")
  while IFS= read -r inc; do
    [ -e "$inc" ] || continue
    to=$(layer_of "${inc%.*}")
    if [ "$to" -gt "$from" ]; then
      echo "layering: $file includes $inc"
      failures=$((failures + 1))
    fi
  done < <(sed -n 's/^#include "\([a-z]*\/[^"]*\)".*/\1/p' "$file")
done < <(find . -path ./main.cpp -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sed 's#^\./##' | sort)

# Which control of a screen shows a record field is a table of that screen's: the records name
# none (a quoted txt..., lbl..., chk..., cmd..., img..., btn... name, as the screens call them).
controls=$(grep -rnoE '"(txt|lbl|chk|cmd|img|btn|imp|opt|pan|tit|ico)[A-Z][A-Za-z0-9_]*"' records || true)
if [ -n "$controls" ]; then
  echo "records name screen controls:"
  echo "$controls"
fi

if [ "$failures" -gt 0 ] || [ -n "$controls" ]; then
  [ "$failures" -eq 0 ] || echo "$failures include(s) run back up the layers"
  exit 1
fi
echo "layering: ok"
