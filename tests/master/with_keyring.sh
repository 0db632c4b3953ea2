#!/bin/sh
# Runs a program in a D-Bus session of its own with a real Secret Service: the
# desktop keyring daemon, its login keyring made and unlocked in a fresh home.
set -eu
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/run"
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/run"
dbus-run-session -- sh -c 'printf kickfield | gnome-keyring-daemon --unlock --components=secrets >/dev/null && "$@"' sh "$@"
