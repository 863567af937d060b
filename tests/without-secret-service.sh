#!/bin/sh
# Runs a command with a home of its own and no reachable session bus, so no secret service
# answers; tests then show that nothing is stored anywhere else.
set -eu
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -m 700 "$tmp/home" "$tmp/run"
HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/run" XDG_CONFIG_HOME="$tmp/home/.config" \
  XDG_DATA_HOME="$tmp/home/.local/share" DBUS_SESSION_BUS_ADDRESS="unix:path=$tmp/no-bus" \
  CW_TEST_NO_SECRET_SERVICE=1 "$@"
