#!/usr/bin/env bash
# Runs bench_dive (a real dive with pixels beside the bare loop) in a real X
# window on a virtual 1920 x 1080 display, as a player without a graphics card
# sees it (Mesa's software GL). Arguments go to bench_dive, for example
#   scripts/bench-dive.sh --size 1920x1080 --runs 3
# It installs the virtual display (xvfb, xauth) and builds bench_dive first.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh xvfb xauth >&2
scripts/build.sh bench_dive >&2
cd build
exec xvfb-run -a -s "-screen 0 1920x1080x24" ./bench_dive "$@"
