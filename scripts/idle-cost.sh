#!/usr/bin/env bash
# The real loop's main-thread cost per idle home frame: the executable runs
# headless as a returning player, and once the home has settled the main
# thread's scheduler time (/proc/<pid>/task/<pid>/schedstat) is read over six
# seconds and divided by the frames the 60 fps loop ran in them.
#   scripts/idle-cost.sh [path/to/dinopet]   (default: build-bench/app/dinopet)
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build-bench/app/dinopet}
dir=$(mktemp -d "${TMPDIR:-/tmp}/pet-idle-cost-XXXXXX")
trap 'rm -rf "$dir"' EXIT
# A first launch answers the age gate and reaches the home.
"$bin" --headless --data-dir "$dir" --age 25 --seconds 4 >/dev/null 2>&1
"$bin" --headless --data-dir "$dir" --seconds 16 >/dev/null 2>&1 &
pid=$!
sleep 6
read -r t0 _ <"/proc/$pid/task/$pid/schedstat"
s0=$(date +%s.%N)
sleep 6
read -r t1 _ <"/proc/$pid/task/$pid/schedstat"
s1=$(date +%s.%N)
wait "$pid" || true
awk -v t0="$t0" -v t1="$t1" -v s0="$s0" -v s1="$s1" \
  'BEGIN { frames = (s1 - s0) * 60; printf "idle home, real loop: %.1f us of main thread per frame (%.0f frames)\n", (t1 - t0) / 1000 / frames, frames }'
