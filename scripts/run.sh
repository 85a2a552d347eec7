#!/usr/bin/env bash
# Sets up the machine, builds Velmora, installs its program folder under build/program and starts it.
#   scripts/run.sh            start the program
#   scripts/run.sh --demo     fill the program folder with demo cards first (only if it has none)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target velmora velmora-setpassword velmora-demodata velmora_guide
cmake --install build --prefix build/program >/dev/null
program=build/program
if [ "${1:-}" = "--demo" ] && [ ! -e "$program/Archivio_Tiratori.pro" ]; then
  build/bin/velmora-demodata "$program" 200 120 800
fi
echo "Cartella del programma: $program (password iniziale: vedi README)"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Nessuno schermo disponibile: avvio Velmora sotto Xvfb e salvo una schermata in build/screenshot.png"
  xvfb-run -a -s "-screen 0 1280x900x24" bash -c \
    "\"$program/velmora\" & pid=\$!; sleep 4; import -window root build/screenshot.png 2>/dev/null || true; kill \$pid"
  echo "Schermata salvata: build/screenshot.png"
  exit 0
fi
exec "$program/velmora"
