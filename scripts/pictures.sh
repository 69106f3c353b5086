#!/usr/bin/env bash
# Renders content/pictures/<sprite id>.png from content/pictures/sources.tsv.
# Run it again only when the table changes: the PNGs are committed, so the
# build and the tests never fetch or render anything.
#   bash scripts/pictures.sh [ID...]   (no ids: every row)
set -euo pipefail
cd "$(dirname "$0")/.."

# The icon sets at the versions LICENSES.md names.
FLUENT=@iconify-json/fluent-emoji-flat@1.2.6
GAME=@iconify-json/game-icons@1.2.4

if ! command -v rsvg-convert >/dev/null; then
  sudo_cmd=""; [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get install -y --no-install-recommends librsvg2-bin
fi
command -v node >/dev/null && command -v npm >/dev/null || { echo "pictures.sh needs node and npm" >&2; exit 1; }

cache="${PICTURES_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/dinopet-icons}"
mkdir -p "$cache"
for spec in "$FLUENT" "$GAME"; do
  name="${spec%@*}"; version="${spec##*@}"
  dir="$cache/${name#@iconify-json/}-$version"
  if [ ! -f "$dir/package/icons.json" ]; then
    mkdir -p "$dir"
    (cd "$dir" && npm pack --silent "$spec" >/dev/null && tar -xzf ./*.tgz && rm -f ./*.tgz)
  fi
done

node scripts/pictures.mjs \
  "$cache/fluent-emoji-flat-${FLUENT##*@}/package/icons.json" \
  "$cache/game-icons-${GAME##*@}/package/icons.json" \
  content/pictures/sources.tsv content/pictures "$@"
