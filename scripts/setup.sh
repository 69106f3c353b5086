#!/usr/bin/env bash
# Installs the Debian packages the build needs. Idempotent: packages already
# present are skipped, so a second run does no network work.
set -euo pipefail
PKGS=(
  build-essential cmake ninja-build pkg-config ca-certificates curl
  nlohmann-json3-dev liblua5.4-dev libcurl4-openssl-dev libssl-dev
  libsqlite3-dev libboost1.81-dev zlib1g-dev libfmt-dev libgtest-dev libgmock-dev
  libbenchmark-dev libglm-dev
  libsdl2-mixer-dev  # sound output: sound effects and music through the mixer
  libcpp-httplib-dev  # tests only: the request-limit tests serve slow and streamed bodies with it
  libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core libpng-dev  # the window, its text and PNG screenshots
  libpq-dev           # the backend's PostgreSQL store
  postgresql-15       # tests only: the cloud contract starts throw-away servers (skipped when missing)
  sqlite3             # tests only: scripted runs of a player past the tutorials seed the preference store
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -y
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
