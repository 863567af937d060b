#!/bin/sh
# Runs a command inside a private D-Bus session with its own unlocked gnome-keyring, so tests
# of the secret store use a real Secret Service and never touch the user's keyring.
set -eu
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -m 700 "$tmp/home" "$tmp/run"
HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/run" CW_TEST_SECRET_SERVICE=1 dbus-run-session -- sh -c '
  printf "%s" "test-keyring-password" | gnome-keyring-daemon --unlock --components=secrets >/dev/null || exit 97
  "$@"' sh "$@"
