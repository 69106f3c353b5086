#!/usr/bin/env bash
# SIGTERM ends the endless run cleanly: exit 0 and the preference store is
# committed by the quit path.
set -euo pipefail
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$game" --data-dir "$dir" >"$dir/out.log" 2>&1 &
pid=$!
# The signal goes once the game is running (its first log line follows the
# handler's installation): a loaded machine or a sanitizer build can take
# longer than any fixed pause to get there.
for _ in $(seq 1 600); do
  grep -q "Embedded backend" "$dir/out.log" 2>/dev/null && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
sleep 1
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
if [ "$status" -ne 0 ]; then cat "$dir/out.log"; exit "$status"; fi
test -f "$dir/prefs.sqlite"
