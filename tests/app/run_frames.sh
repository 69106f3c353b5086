#!/usr/bin/env bash
# The run command boots and exits 0 after --frames N.
set -euo pipefail
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$game" --frames 10 --data-dir "$dir"
test -d "$dir"
