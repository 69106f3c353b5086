# Sourced by the scripted runs. put_tutorials_behind DIR: the main tutorial
# finished and every minigame's first-play tutorial seen, stored in DIR's
# preference store before the game starts there, as the scenario harness's
# tutorialsBehind option stores them: the home then starts plain.
put_tutorials_behind() {
  local data="$1" values="('main_tutorial_step', 0, 11)" m
  for m in subway match orb rise battle knives; do values="$values, ('minigame_tutorial_$m', 0, 1)"; done
  mkdir -p "$data"
  sqlite3 "$data/prefs.sqlite" "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL,
    type INTEGER NOT NULL, value) WITHOUT ROWID; INSERT OR REPLACE INTO prefs VALUES $values;"
}
