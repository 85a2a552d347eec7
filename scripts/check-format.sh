#!/usr/bin/env bash
# Fails when a C++ file of the project is not formatted by .clang-format. The Debian 12 version
# is the reference: other versions format some constructs differently.
set -euo pipefail
cd "$(dirname "$0")/.."
formatter=$(command -v clang-format-14 || true)
if [ -z "$formatter" ]; then
  echo "clang-format-14 is missing: scripts/setup.sh installs it"
  exit 1
fi
mapfile -t files < <(git ls-files '*.cpp' '*.h')
unformatted=()
for f in "${files[@]}"; do
  "$formatter" --dry-run --Werror "$f" >/dev/null 2>&1 || unformatted+=("$f")
done
if [ ${#unformatted[@]} -gt 0 ]; then
  printf 'not formatted: %s\n' "${unformatted[@]}"
  echo "run: clang-format-14 -i <file>"
  exit 1
fi
echo "format: ok (${#files[@]} files)"
