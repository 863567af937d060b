#!/bin/sh
# Runs a command on an X server of its own under a window manager, for the tests of which
# window stays in front: Xvfb on a free display, openbox on it, the command on the xcb
# platform. Both servers end with the command; the user's display and settings are never used.
# CW_SCREEN sets the screen's size (1600x1000 unless given); CW_PANEL_TOP keeps that many
# points at the screen's top out of the free area, as a panel there does.
set -eu
tmp="$(mktemp -d)"
xvfb=""
wm=""
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
command -v Xvfb >/dev/null || { echo "Xvfb is missing: run scripts/install-deps" >&2; exit 1; }
command -v openbox >/dev/null || { echo "openbox is missing: run scripts/install-deps" >&2; exit 1; }
mkdir -m 700 "$tmp/home" "$tmp/run"
# Xvfb writes the display number it took once it accepts clients.
Xvfb -displayfd 3 -screen 0 "${CW_SCREEN:-1600x1000}x24" -nolisten tcp 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
xvfb=$!
while [ ! -s "$tmp/display" ]; do
  if ! kill -0 "$xvfb" 2>/dev/null; then cat "$tmp/xvfb.log" >&2; exit 1; fi
  sleep 0.05
done
DISPLAY=":$(head -n 1 "$tmp/display")"
export DISPLAY
if [ -n "${CW_PANEL_TOP:-}" ]; then
  mkdir -p "$tmp/home/.config/openbox"
  sed "s|<top>0</top>|<top>$CW_PANEL_TOP</top>|" /etc/xdg/openbox/rc.xml >"$tmp/home/.config/openbox/rc.xml"
fi
HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/run" openbox --sm-disable >"$tmp/wm.log" 2>&1 &
wm=$!
# The test waits for the window manager itself (its check window on the root); the command
# runs with the platform that talks to it.
set +e
HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/run" QT_QPA_PLATFORM=xcb CW_WINDOW_MANAGER=openbox "$@"
status=$?
set -e
if [ "$status" -ne 0 ] && [ -s "$tmp/wm.log" ]; then echo "window manager log:" >&2; cat "$tmp/wm.log" >&2; fi
exit "$status"
