#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game in its working folder
# build/game (generated default content).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
cd build/game
exec ../zev2 "$@"
