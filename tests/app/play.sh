#!/usr/bin/env bash
# Runs the game with small --play scripts and checks the exit status and the
# line named on a failure.
set -uo pipefail
game="$1"
example="$2"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0
. "$(dirname "$0")/tutorials_behind.sh"

# run NAME STATUS GREP SCRIPT-TEXT: the script's status is STATUS and its
# output holds GREP. The player is past the tutorials unless FIRST_LAUNCH is
# set.
run() {
  local name="$1" want="$2" pattern="$3" text="$4"
  printf '%b' "$text" > "$dir/$name.play"
  rm -rf "$dir/data-$name"
  [ -n "${FIRST_LAUNCH:-}" ] || put_tutorials_behind "$dir/data-$name"
  timeout 120 "$game" --headless --age 25 ${RUN_SIZE:+--size "$RUN_SIZE"} --data-dir "$dir/data-$name" --play "$dir/$name.play" > "$dir/$name.log" 2>&1
  local rc=$?
  if [ "$rc" != "$want" ]; then
    echo "FAIL $name: status $rc, wanted $want"; tail -20 "$dir/$name.log"; fail=1; return
  fi
  if [ -n "$pattern" ] && ! grep -q -- "$pattern" "$dir/$name.log"; then
    echo "FAIL $name: no '$pattern' in the output"; tail -20 "$dir/$name.log"; fail=1; return
  fi
  echo "ok $name"
}

fridge=HomeCanvas/Screens/Kitchen/FoodDropdown/FridgeSelection
run tap-opens-a-screen 0 "line 5: expect $fridge active" \
  "# the fridge opens\nwait-scene MainMenu\nexpect $fridge inactive\ntap HomeCanvas/Screens/Kitchen/FridgeButton\nexpect $fridge active\nexpect balance soft 500\n"
run failed-expect 3 "line 3: expectation failed" \
  "wait-scene MainMenu\n\nexpect save /accountData/soft 7\nquit\n"
run wait-for-times-out 4 "line 2: timed out after 15 s waiting for 'Nowhere/Never'" \
  "wait-scene MainMenu\nwait-for Nowhere/Never\n"
# The step waits until the game clock (fed by the embedded time server) shows
# the jump; a clock that stayed put would time out with status 4.
run clock-moves-the-game 0 "line 3: wait 1" \
  "wait-scene MainMenu\nclock +1d\nwait 1\nexpect save /dinoData/0/starvation 100\n"
# The first egg opens on the dino screen (a tap on the model, at its
# collider's centre as the camera shows it); a day away
# then shows in the child's needs while the eggs keep theirs. Which egg the
# start chose is read from the first run's save.
dino=HomeCanvas/Screens/Dino
run hatch-the-first-egg 0 "the script ended" \
  "wait-scene MainMenu\ntap HomeCanvas/BottomMenu/DinoButton\nwait-for $dino\nwait 1\ntap HomeDinoAvatar/DinoRotation\nwait-for HomeCanvas/BottomMenu\nwait 1\nsave\n"
# The save holds the JSON text as it is: the dinos' age stages in save order.
ages=$(grep -ao '"dinoAge":-\?[0-9]*' "$dir/data-hatch-the-first-egg/game_data.pso" | head -3 | cut -d: -f2)
child="" i=0
for age in $ages; do
  if [ "$age" = 0 ]; then child="$child${child:+,}$i"; fi
  i=$((i + 1))
done
if [ -z "$child" ] || [[ "$child" == *,* ]]; then
  echo "FAIL hatch-the-first-egg: not exactly one child in the save ('$child')"; fail=1
else
  egg=$(( (child + 1) % 3 ))
  cp -r "$dir/data-hatch-the-first-egg" "$dir/hatched"
  printf '%b' "wait-scene MainMenu\nexpect save /dinoData/$child/starvation 100\nclock +1d\nwait 1\nexpect save /dinoData/$child/starvation 0\nexpect save /dinoData/$egg/starvation 100\n" > "$dir/catch-up.play"
  timeout 120 "$game" --headless --age 25 --data-dir "$dir/hatched" --play "$dir/catch-up.play" > "$dir/catch-up.log" 2>&1
  rc=$?
  if [ "$rc" != 0 ] || ! grep -q "the script ended" "$dir/catch-up.log"; then
    echo "FAIL clock-catches-the-child-up: status $rc"; tail -20 "$dir/catch-up.log"; fail=1
  else
    echo "ok clock-catches-the-child-up"
  fi
fi
# The example is a first launch: the content tutorial leads it.
FIRST_LAUNCH=1 run example-feeds-the-dino 0 "the script ended" "$(sed 's/\\/\\\\/g' "$example")\n"
# What the example did is in its save and preferences: the first ice cream
# bought (500 - 60 soft) and eaten (its stock is empty again), and the
# tutorial on at its fridge step.
fed="$dir/data-example-feeds-the-dino"
soft=$(grep -ao '"soft":[0-9]*' "$fed/game_data.pso" | head -1 | cut -d: -f2)
ice=$(grep -ao '{"consumableID":6,"consumableAmount":[0-9]*' "$fed/game_data.pso" | head -1 | grep -o '[0-9]*$')
step=$(sqlite3 "$fed/prefs.sqlite" "SELECT value FROM prefs WHERE key = 'main_tutorial_step'" 2>/dev/null)
if [ "$soft" != 440 ] || [ "$ice" != 0 ] || [ "$step" != 3 ]; then
  echo "FAIL example-feeds-the-dino: soft '$soft' (440), ice cream 6 stock '$ice' (0), tutorial step '$step' (3)"
  fail=1
else
  echo "ok example-feeds-the-dino-save"
fi

# A tap lands only where a finger can, and a time-out says why. The small
# window keeps the language list's last entry below the screen's edge.
small() { local size="$1"; shift; RUN_SIZE="$size" run "$@"; }
settings="wait-scene MainMenu\nwait 1\ntap HomeCanvas/SettingsButton\nwait-for Language\nwait 1\n"
small 540x600 tap-covered 4 "cannot tap 'HomeCanvas/BottomMenu/DinoButton': covered by PopupsCanvas/MenuPopupController/Fade" \
  "${settings}tap HomeCanvas/BottomMenu/DinoButton\n"
small 540x600 tap-off-screen 4 "cannot tap 'Item%2014': off screen" \
  "${settings}tap Language\nwait-for Dropdown%20List\ntap Item%2014\n"
small 540x600 tap-clipped 4 "cannot tap '$fridge/FoodItemList/Content/Page5/Piece': clipped by $fridge/FoodItemList" \
  "wait-scene MainMenu\nwait 1\ntap HomeCanvas/Screens/Kitchen/FridgeButton\nwait 1\ntap $fridge/FoodItemList/Content/Page5/Piece\n"
# Unchecked taps and swipes by screenshot pixels; a swipe along the fridge's list.
small 540x600 tap-at-and-swipe 0 "the script ended" \
  "wait-scene MainMenu\nwait 1\ntap-at 5 595\ntap HomeCanvas/Screens/Kitchen/FridgeButton\nwait 1\nswipe $fridge/FoodItemList left 200\nswipe 270,300 right\n"
# "%20" is a space ("Item 1" is German), "[k]" the k-th active child of the name.
small 540x600 paths-with-spaces-and-indices 0 "the script ended" \
  "wait-scene MainMenu\nwait 1\ntap HomeCanvas[0]/Screens[0]/Kitchen/FridgeButton[0]\nexpect $fridge active\nexpect HomeCanvas/BottomMenu[1] inactive\ntap HomeCanvas/SettingsButton\nwait-for Language\nwait 1\ntap Language\nwait-for Item%201\ntap Item%201\nexpect Dropdown%20List inactive\nexpect Language text German\n"

# Refused lines: status 2 with the line, before the game starts (no save).
refused() {
  local name="$1" pattern="$2" text="$3"
  run "$name" 2 "$pattern" "$text"
  if [ -e "$dir/data-$name/game_data.pso" ]; then echo "FAIL $name: the game started"; fail=1; fi
}
refused unknown-step "line 2: unknown step 'jump'" "wait 1\njump high\n"
refused missing-argument "line 3: 'tap' is missing an argument" "# tap what?\nwait 1\ntap\n"
refused control-character "line 1: a control character" "tap Canvas/\\x01Button\n"
refused bad-duration "line 1: '+3y' is not a duration" "clock +3y\n"
refused bad-expect "line 1: 'expect' checks" "expect Canvas/Ok shiny\n"
refused bad-swipe "line 1: 'sideways' is not up, down, left or right" "swipe 10,10 sideways\n"
refused bad-tap-at "line 1: 'x' is not a pixel" "tap-at x 10\n"
exit $fail
