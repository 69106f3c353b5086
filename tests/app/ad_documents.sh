#!/usr/bin/env bash
# The served ads document as a player's game meets it, through the embedded
# backend: naming the IronSource client, the game reaches the home and exits
# with status 0; with hostile placement scripts it still reaches the home and
# SIGTERM still ends it.
set -uo pipefail
# The checks read the game's log on its standard error.
unset PET_LOG_QUIET
game="$1"
backend="$2"
hostile="$3"
dir=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; rm -rf "$dir"' EXIT
fail=0

# serve NAME DOCUMENT: a backend root that serves DOCUMENT as the ads document.
serve() {
  mkdir -p "$dir/$1"
  cp -r "$backend/bucket" "$backend/docs" "$dir/$1/"
  cp "$2" "$dir/$1/docs/ads_settings.json"
}

sed 's/"AdClientId": *"Mock"/"AdClientId": "IronSource"/' "$backend/docs/ads_settings.json" > "$dir/ironsource.json"
if ! grep -q '"AdClientId": "IronSource"' "$dir/ironsource.json"; then
  echo "FAIL: the shipped document names no Mock client to replace"; exit 1
fi
serve ironsource "$dir/ironsource.json"
printf 'wait-scene MainMenu\nwait 1\n' > "$dir/home.play"
PET_BACKEND_ROOT="$dir/ironsource" timeout 120 "$game" --headless --age 25 --data-dir "$dir/data-ironsource" \
  --play "$dir/home.play" > "$dir/ironsource.log" 2>&1
rc=$?
if [ "$rc" != 0 ]; then
  echo "FAIL ironsource-exits-cleanly: status $rc"; tail -20 "$dir/ironsource.log"; fail=1
elif ! grep -q "Updated \[True\] of AdsSettings" "$dir/ironsource.log"; then
  echo "FAIL ironsource-exits-cleanly: the served document was not read"; tail -20 "$dir/ironsource.log"; fail=1
else
  echo "ok ironsource-exits-cleanly"
fi

serve hostile "$hostile"
PET_BACKEND_ROOT="$dir/hostile" "$game" --headless --age 25 --data-dir "$dir/data-hostile" > "$dir/hostile.log" 2>&1 &
pid=$!
home=0
for _ in $(seq 1 240); do
  if grep -q "Entry Ad" "$dir/hostile.log"; then home=1; break; fi
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.25
done
sleep 1
kill -TERM "$pid" 2>/dev/null
ended=0
for _ in $(seq 1 80); do
  if ! kill -0 "$pid" 2>/dev/null; then ended=1; break; fi
  sleep 0.25
done
if [ "$ended" != 1 ]; then
  echo "FAIL hostile-scripts: SIGTERM did not end the game within 20 s"; tail -20 "$dir/hostile.log"; fail=1
else
  wait "$pid"
  rc=$?
  if [ "$home" != 1 ] || [ "$rc" != 0 ]; then
    echo "FAIL hostile-scripts: started $home, status $rc"; tail -20 "$dir/hostile.log"; fail=1
  else
    echo "ok hostile-scripts"
  fi
fi
pid=""
exit $fail
