#!/usr/bin/env bash
# Configures and builds zev2 into build/ (the default content is generated into
# build/game by the build itself).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
