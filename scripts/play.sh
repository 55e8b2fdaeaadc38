#!/usr/bin/env bash
# Installs what is missing, builds the game alone (its content, the touch
# library and zev2-check; no tests, no developer tools), and starts it in its
# working folder build/game (generated default content).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh game
cd build/game
exec ../zev2 "$@"
