#!/usr/bin/env bash
# The real loop's main-thread cost per idle home frame: the executable runs
# headless as a returning player, and once the home has settled the main
# thread's scheduler time (/proc/<pid>/task/<pid>/schedstat) is read over six
# seconds and divided by the frames the 60 fps loop ran in them. Beside it,
# in the same six seconds, the same loop with empty frames (idle_sleep_loop,
# built next to the executable): what waking up 60 times a second costs on
# this machine under its present load, so the game's own share reads as the
# difference.
#   scripts/idle-cost.sh [path/to/dinopet]   (default: build-bench/app/dinopet)
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build-bench/app/dinopet}
sleeper=$(dirname "$bin")/../bench/idle/idle_sleep_loop
dir=$(mktemp -d "${TMPDIR:-/tmp}/pet-idle-cost-XXXXXX")
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$dir"' EXIT
# A first launch answers the age gate and reaches the home.
"$bin" --headless --data-dir "$dir" --age 25 --seconds 4 >/dev/null 2>&1
"$bin" --headless --data-dir "$dir" --seconds 16 >/dev/null 2>&1 &
pid=$!
pids+=("$pid")
spid=""
if [ -x "$sleeper" ]; then
  "$sleeper" --seconds 16 &
  spid=$!
  pids+=("$spid")
fi
sleep 6
read -r t0 _ <"/proc/$pid/task/$pid/schedstat"
[ -n "$spid" ] && read -r z0 _ <"/proc/$spid/task/$spid/schedstat"
s0=$(date +%s.%N)
sleep 6
read -r t1 _ <"/proc/$pid/task/$pid/schedstat"
[ -n "$spid" ] && read -r z1 _ <"/proc/$spid/task/$spid/schedstat"
s1=$(date +%s.%N)
wait "$pid" || true
[ -n "$spid" ] && { wait "$spid" || true; }
awk -v t0="$t0" -v t1="$t1" -v s0="$s0" -v s1="$s1" \
  'BEGIN { frames = (s1 - s0) * 60; printf "idle home, real loop: %.1f us of main thread per frame (%.0f frames)\n", (t1 - t0) / 1000 / frames, frames }'
if [ -n "$spid" ]; then
  awk -v t0="$z0" -v t1="$z1" -v s0="$s0" -v s1="$s1" \
    'BEGIN { frames = (s1 - s0) * 60; printf "sleep-only loop, same run: %.1f us of main thread per frame\n", (t1 - t0) / 1000 / frames }'
else
  echo "sleep-only loop: $sleeper not built (cmake --build ... --target idle_sleep_loop)"
fi
