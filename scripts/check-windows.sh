#!/usr/bin/env bash
# Compiles the Win32 side of the file-access layer with the mingw-w64 cross compiler, so that the
# Windows build of the archive engine never stops compiling while the program grows on Linux.
set -euo pipefail
cd "$(dirname "$0")/.."
compiler=x86_64-w64-mingw32-g++
command -v "$compiler" >/dev/null || { echo "manca $compiler: eseguire scripts/setup.sh" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for source in src/records/FileAccess.cpp src/records/FileAccessWin32.cpp; do
  "$compiler" -std=c++20 -Wall -Wextra -Wpedantic -Werror -Isrc -c "$source" -o "$out/$(basename "$source").o"
done
echo "Livello di accesso ai file per Windows: compilato"
