#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Pixel tests use SDL's
# off-screen video driver, so no display is needed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ctest --test-dir build --output-on-failure -j"$(nproc)" "$@"
# A few seconds of every fuzz target (built with clang into build-san/).
if command -v clang++ >/dev/null; then
  scripts/fuzz.sh "${ZEV2_FUZZ_SECONDS:-3}"
fi
