#!/usr/bin/env bash
# Installs what is missing, builds the game and the local service, starts the
# service in the background when none answers on this machine, and opens the
# client's lobby on it. The service stops again when the client ends, unless
# it was already running or --keep-service is given.
#
#   scripts/run.sh                  lobby against the local service
#   scripts/run.sh --keep-service   leave the service running afterwards
#   scripts/run.sh --practice       free practice straight away (no service)
#   scripts/run.sh --tutorial       the tutorial straight away (no service)
# Any other option goes to the client (see the README).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
build="${KF_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j2 --target client kickfield-service

keep=0
offline=0
args=()
for a in "$@"; do
  case "$a" in
    --keep-service) keep=1 ;;
    --practice|--tutorial|--script|--script=*) offline=1; args+=("$a") ;;
    *) args+=("$a") ;;
  esac
done

port="${KICKFIELD_MASTER_PORT:-14588}"
if [ "$offline" = 1 ]; then
  exec "$build/bin/client" "${args[@]}"
fi

answers() { (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; }

service_pid=""
if ! answers; then
  state="${XDG_STATE_HOME:-$HOME/.local/state}/Kickfield"
  mkdir -p "$state"
  log="$state/service.log"
  "$build/bin/kickfield-service" --listen 127.0.0.1 --port "$port" >"$log" 2>&1 &
  service_pid=$!
  # The service prints one line once it listens.
  for _ in $(seq 1 100); do
    grep -q "listening on" "$log" 2>/dev/null && break
    if ! kill -0 "$service_pid" 2>/dev/null; then
      echo "The local service did not start; see $log:" >&2
      cat "$log" >&2
      exit 1
    fi
    sleep 0.1
  done
  echo "$(head -n 1 "$log")"
  if [ "$keep" = 0 ]; then
    trap 'kill "$service_pid" 2>/dev/null || true; wait "$service_pid" 2>/dev/null || true' EXIT
  fi
fi

status=0
"$build/bin/client" --host 127.0.0.1 --master-port "$port" "${args[@]}" || status=$?
exit "$status"
