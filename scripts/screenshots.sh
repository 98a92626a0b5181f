#!/usr/bin/env bash
# Renders the program's windows offscreen to PNG files for review: the main window empty, with a sample
# document and at its smallest size, the formats library with its menu, the About box, the scheme generator after a run of
# schemes, one of sheets (with the menu of a found scheme) and one of the optimizer, and the information window, in
# English, Ukrainian and Russian. Needs Qt 6; nothing is shown on the screen and no user settings
# are touched. The two searches take a few seconds per language.
#
# Usage: scripts/screenshots.sh [OUTPUT_FOLDER]
#   OUTPUT_FOLDER  where the PNG files go (default: BUILD_DIR/screenshots)
#   BUILD_DIR      the build folder to use (default: build beside the sources)
#   SCREEN_DPR     when set, the windows are drawn on a 1600 x 1000 screen with this device
#                  pixel ratio, e.g. 2 for 200 % scaling (default: the plain offscreen screen)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$root/build}
out=${1:-$build/screenshots}

cmake -S "$root" -B "$build" -DTRIMORA_BUILD_GUI=ON >/dev/null
cmake --build "$build" --target trimora-screenshots -j2
mkdir -p "$out"
platform=offscreen
if [ -n "${SCREEN_DPR:-}" ]; then
  # The offscreen platform reads a scaled screen from a configuration file.
  screen_config=$(mktemp)
  trap 'rm -f "$screen_config"' EXIT
  cat >"$screen_config" <<JSON
{ "screens": [ { "name": "screen", "x": 0, "y": 0, "width": 1600, "height": 1000,
                 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": $SCREEN_DPR } ] }
JSON
  platform="offscreen:configfile=$screen_config"
fi
QT_QPA_PLATFORM=$platform LC_ALL=C.UTF-8 "$build/scripts/screenshots/trimora-screenshots" "$out"
# The printed pages of a sample scheme beside the windows, in the three languages.
BUILD_DIR=$build bash "$root/scripts/print-sample.sh" "$out/printed" --all-languages
