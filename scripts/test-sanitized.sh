#!/usr/bin/env bash
# The checked build: every test built with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer (any finding fails the test that meets it) into
# build-san/, then a short run of every fuzz target and of the soak. CI runs
# it after scripts/test.sh.
#
# Leak checking is off: the system's graphics and font libraries keep
# allocations for the life of the process. The driver runs that depend on the
# exact course of a dive (the golden run, the fish-book dive) run here too:
# the game takes the same course with every compiler (docs/testing.md). The
# allocation count of a practice session is left out: it replaces malloc with
# a counting one, and AddressSanitizer must own malloc; it runs in
# scripts/test.sh. ctest arguments pass through.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=build-san
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1:strict_string_checks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
scripts/configure-checked.sh
cmake --build "$build" -j"$(nproc)"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 900 -E '^PracticeAllocations\.' "$@"
scripts/fuzz.sh "${ZEV2_FUZZ_SECONDS:-3}"
if [ -x scripts/soak.sh ]; then
  scripts/soak.sh --frames "${ZEV2_SOAK_FRAMES:-20000}" --seeds 2
fi
