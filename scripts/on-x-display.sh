#!/usr/bin/env bash
# Runs a command on a private X display (Xvfb, 1600 x 1000) with a window manager (openbox), the
# way a user's desktop shows windows: frames, stacking and placement are the window manager's.
# Exits 77 (a skipped test for ctest) when Xvfb or openbox is missing.
#
# Usage: scripts/on-x-display.sh COMMAND [ARGUMENT...]
set -euo pipefail

if ! command -v Xvfb >/dev/null || ! command -v openbox >/dev/null; then
  echo "Xvfb or openbox missing: skipped" >&2
  exit 77
fi

# A display number nobody uses.
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done

Xvfb ":$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
cleanup() {
  kill "${manager:-}" 2>/dev/null || true
  kill "$server" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 100); do
  [ -e "/tmp/.X11-unix/X$display" ] && break
  sleep 0.1
done

export DISPLAY=":$display"
# openbox with its default settings; its own configuration folder, so no user's is read.
config=$(mktemp -d)
XDG_CONFIG_HOME=$config openbox >/dev/null 2>&1 &
manager=$!
# The window manager owns the screen once it has set its supporting-window property.
sleep 1

status=0
QT_QPA_PLATFORM=xcb "$@" || status=$?
rm -rf "$config"
exit "$status"
