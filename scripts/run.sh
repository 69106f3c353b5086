#!/usr/bin/env bash
# Sets up, builds and runs the game: in a window when a desktop is there
# (DISPLAY or WAYLAND_DISPLAY), headless otherwise. Arguments go to the game:
#   scripts/run.sh                        # play in a 540x960 window
#   scripts/run.sh --size 1080x1920       # another window size
#   scripts/run.sh --headless --frames 10 --data-dir /tmp/pet
#   scripts/run.sh --seconds 3 --screenshot /tmp/pet.png   # no display needed
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "$(nproc)" --target dinopet
exec build/app/dinopet "$@"
