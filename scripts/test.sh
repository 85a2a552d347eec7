#!/usr/bin/env bash
# Sets up the machine, builds with warnings as errors and assertions on, and runs every test on
# the offscreen platform.
#   scripts/test.sh            the full suite
#   scripts/test.sh --sanitize the full suite once more under AddressSanitizer and UBSan
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
if [ "${1:-}" = "--sanitize" ]; then
  # -O1 with line tables only: what the sanitizers need for their reports, and a third quicker to
  # build than the ordinary test build's flags, which keeps the whole CI run short.
  cmake -S . -B build-sanitize -G Ninja -DVELMORA_WERROR=ON -DVELMORA_ASSERTS=ON -DVELMORA_SANITIZE=ON \
    -DVELMORA_TESTS=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" >/dev/null
  cmake --build build-sanitize
  # Leaks are not checked: the toolkit's own caches stay until the process ends.
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-sanitize --output-on-failure -j2
  exit 0
fi
cmake -S . -B build -G Ninja -DVELMORA_WERROR=ON -DVELMORA_ASSERTS=ON -DVELMORA_TESTS=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
ctest --test-dir build --output-on-failure -j2
