#!/usr/bin/env bash
# SIGTERM ends the endless run cleanly: exit 0 and the preference store is
# committed by the quit path.
set -euo pipefail
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$game" --data-dir "$dir" &
pid=$!
sleep 2
kill -TERM "$pid"
wait "$pid"
test -f "$dir/prefs.sqlite"
