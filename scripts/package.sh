#!/usr/bin/env bash
# Installs what is missing, builds, and makes the Debian package of the game
# in build/ (cpack -G DEB). Install it with: sudo apt install ./build/zev2_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
(cd build && cpack -G DEB)
ls -1 build/zev2_*.deb
