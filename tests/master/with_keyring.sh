#!/bin/sh
# Runs a program in a D-Bus session of its own with a real Secret Service: the
# desktop keyring daemon, its login keyring made and unlocked in a fresh home.
# The bus starts no service by itself, so a keyring that goes away stays away;
# the daemon's process id is in KF_KEYRING_PID.
set -eu
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/run"
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/run"
cat > "$home/bus.conf" <<'CONF'
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
dbus-run-session --config-file="$home/bus.conf" -- sh -c '
  printf kickfield | gnome-keyring-daemon --foreground --unlock --components=secrets >/dev/null &
  export KF_KEYRING_PID=$!
  tries=0
  until dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q "boolean true"; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ] || ! kill -0 "$KF_KEYRING_PID" 2>/dev/null; then
      echo "the keyring daemon did not come up" >&2
      exit 1
    fi
    sleep 0.1
  done
  "$@"
  status=$?
  kill "$KF_KEYRING_PID" 2>/dev/null || true
  exit $status' sh "$@"
