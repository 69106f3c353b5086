#!/usr/bin/env bash
# The screenshot tours play to their end at both sizes, and every frame they
# write is drawn with real pictures only ("0 placeholders").
set -uo pipefail
game="$1"
scripts="$2"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0
. "$(dirname "$0")/tutorials_behind.sh"
for size in 540x960 1080x1920; do
  for tour in tour tour-dino; do
    run="$dir/$tour-$size"
    mkdir -p "$run/shots"
    put_tutorials_behind "$run/data"
    (cd "$run" && timeout 300 "$game" --headless --age 25 --seed 7 --size "$size" --data-dir "$run/data" \
      --play "$scripts/$tour.play" > "$run/log" 2>&1)
    rc=$?
    shots=$(grep -c '\[Display\] Screenshot' "$run/log")
    wanted=$(grep -c '^screenshot ' "$scripts/$tour.play")
    bad=$(grep '\[Display\] Screenshot' "$run/log" | grep -v ', 0 placeholders$')
    if [ "$rc" != 0 ] || [ "$shots" != "$wanted" ] || [ -n "$bad" ]; then
      echo "FAIL $tour at $size: status $rc, $shots of $wanted screenshots"
      [ -n "$bad" ] && echo "$bad"
      tail -15 "$run/log"
      fail=1
    else
      echo "ok $tour at $size ($shots screenshots)"
    fi
  done
done
exit $fail
