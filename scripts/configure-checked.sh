#!/usr/bin/env bash
# Configures the checked build folder build-san/: clang with AddressSanitizer,
# UndefinedBehaviorSanitizer and the libFuzzer targets (-DZEV2_FUZZ=ON),
# through the compiler cache. scripts/test-sanitized.sh, scripts/fuzz.sh and
# scripts/soak.sh share the folder and configure it here alike, so that none
# of them makes the others rebuild.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/ccache.bash
CC=clang CXX=clang++ cmake -S . -B build-san -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEV2_FUZZ=ON \
  "${ccache_args[@]}" >/dev/null
