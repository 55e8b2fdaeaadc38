#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Pixel tests use SDL's
# off-screen video driver, so no display is needed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ctest --test-dir build --output-on-failure -j"$(nproc)" "$@"
