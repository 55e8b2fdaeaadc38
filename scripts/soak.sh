#!/usr/bin/env bash
# The soak: zev2-drive with --video none under a random-input bot
# (scripts/soak_bot.py) for FRAMES frames on each of SEEDS seeds, built with
# ASan and UBSan into build-san/. Fails on a crash, any sanitizer finding, or
# memory at the end more than 20 % (and 30 MB) above what it was after
# start-up.
#
#   scripts/soak.sh                          # 250,000 frames on seeds 1..8
#   scripts/soak.sh --frames 20000 --seeds 2 # the short run of the tests
#   scripts/soak.sh --first 9 --seeds 4      # more seeds
set -euo pipefail
cd "$(dirname "$0")/.."
frames=250000
seeds=8
first=1
while (($#)); do
  case "$1" in
    --frames) frames="$2"; shift 2 ;;
    --seeds) seeds="$2"; shift 2 ;;
    --first) first="$2"; shift 2 ;;
    *) echo "usage: scripts/soak.sh [--frames N] [--seeds N] [--first SEED]" >&2; exit 1 ;;
  esac
done
build=build-san
# A small quarantine: ASan keeps freed memory aside, which would hide whether
# the game's own memory stays flat.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0:abort_on_error=1:quarantine_size_mb=16"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
if [ ! -f "$build/CMakeCache.txt" ]; then
  scripts/configure-checked.sh
fi
cmake --build "$build" -j"$(nproc)" --target zev2-drive content_pack pointgate
work="$(mktemp -d "${TMPDIR:-/tmp}/zev2_soak.XXXXXX")"
trap 'rm -rf "$work"' EXIT
status=0
total=0
for ((seed = first; seed < first + seeds; ++seed)); do
  start=$(date +%s)
  if ! line="$(python3 scripts/soak_bot.py "$build/zev2-drive" "$build/game" "$work" "$seed" "$frames")"; then
    status=1
  fi
  echo "$line ($(($(date +%s) - start)) s)"
  if grep -qE "ERROR: AddressSanitizer|runtime error:|ERROR: LeakSanitizer" "$work/soak_$seed.log"; then
    echo "seed $seed: sanitizer finding:" >&2
    head -60 "$work/soak_$seed.log" >&2
    status=1
  fi
  read -r reached after_start at_end < <(echo "$line" |
    sed -E 's/.*frames ([0-9]+), memory kB after start-up ([0-9]+), at the end ([0-9]+).*/\1 \2 \3/')
  total=$((total + reached))
  # Memory is judged on long runs only: in a short one the theater's and the
  # question media's loads still come and go, and the sample after start-up
  # says little.
  if ((frames >= 200000 && at_end > after_start * 12 / 10 && at_end > after_start + 30000)); then
    echo "seed $seed: memory grew from $after_start kB to $at_end kB" >&2
    status=1
  fi
done
echo "frames in all: $total"
exit "$status"
