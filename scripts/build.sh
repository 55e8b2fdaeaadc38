#!/usr/bin/env bash
# Configures and builds zev2 into build/ (the default content is generated into
# build/game by the build itself). Without arguments it builds the game, its
# tools and every test; arguments name the targets to build instead, e.g.
#   scripts/build.sh game         # the game, its content and zev2-check only
#   scripts/build.sh benchmarks   # every bench_<name> (not built by default)
# The compiler cache (ccache, installed by scripts/install-deps.sh) keeps its
# objects outside the checkout, so a fresh clone rebuilds quickly.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/ccache.bash
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${ccache_args[@]}" >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build build -j"$(nproc)" "${targets[@]}"
