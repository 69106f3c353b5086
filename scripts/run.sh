#!/usr/bin/env bash
# Sets up, builds and runs the game headless. Arguments go to the game:
#   scripts/run.sh --frames 10 --data-dir /tmp/pet
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "$(nproc)" --target dinopet
exec build/app/dinopet "$@"
