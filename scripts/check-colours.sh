#!/usr/bin/env bash
# Fails when a colour is written as a literal outside the palette (src/platform/Palette.h): a
# "#RRGGBB" in a style sheet or HTML, a CSS rgb()/rgba(), an ARGB number, or a QColor made from
# numbers. Windows, prints and tools name their colours from the palette, so that a colour cannot
# drift apart between two places that mean the same one. Tests may spell out the colours they
# expect.
set -euo pipefail
cd "$(dirname "$0")/.."
palette=src/platform/Palette.h
patterns=(
  '#[0-9A-Fa-f]{6}([0-9A-Fa-f]{2})?\b'                     # "#1F4E79", "#FF1F4E79"
  '\brgba?[[:space:]]*\([[:space:]]*[0-9]'                  # rgb(31, 78, 121), rgba(...)
  '\bQColor[[:space:]]*[({][[:space:]]*(0x|[0-9])'          # QColor(0x1F, ...), QColor{31, ...}
  '\bQColor[[:space:]]+[A-Za-z_][A-Za-z0-9_]*[[:space:]]*[({][[:space:]]*(0x|[0-9])' # QColor kX(0x1F, ...)
  '\bQColor::fromRgba?(64)?[[:space:]]*\([[:space:]]*(0x|[0-9])' # QColor::fromRgba(0xFF1F4E79)
  '\bqRgba?[[:space:]]*\('                                  # qRgb(31, 78, 121)
  '\b0x[Ff]{2}[0-9A-Fa-f]{6}\b'                             # an ARGB number, 0xFF1F4E79
)
mapfile -t files < <(git ls-files 'src/*.cpp' 'src/*.h' 'tools/*.cpp' 'tools/*.h' 'bench/*.cpp' 'bench/*.h' |
  grep -vx "$palette")
failures=0
for pattern in "${patterns[@]}"; do
  while IFS= read -r hit; do
    echo "colour literal outside $palette: $hit"
    failures=$((failures + 1))
  done < <(grep -nHE "$pattern" "${files[@]}" || true)
done
if [ "$failures" -gt 0 ]; then
  echo "$failures colour literal(s): name the colour in $palette"
  exit 1
fi
echo "colours: ok (${#files[@]} files)"
