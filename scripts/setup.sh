#!/usr/bin/env bash
# Installs the Debian 12 packages Velmora builds and runs with, when any is missing.
set -euo pipefail
packages=(cmake g++ qt6-base-dev qt6-multimedia-dev qt6-svg-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  qt6-image-formats-plugins gstreamer1.0-plugins-base gstreamer1.0-plugins-good libicu-dev fonts-liberation2
  poppler-utils ninja-build ccache xvfb xauth imagemagick clang-format-14 libzint-dev libquazip1-qt6-dev libxlsxwriter-dev libssl-dev
  # Test dependencies only: the Win32 file layer is cross-compiled with mingw-w64, the export
  # tests open the spreadsheet files with LibreOffice Calc, and the membership card tests read
  # the printed barcodes back with zbarimg, and the .xlsx tests read the workbooks back with
  # openpyxl.
  g++-mingw-w64-x86-64 libreoffice-calc-nogui zbar-tools python3-openpyxl)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installo i pacchetti mancanti: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
