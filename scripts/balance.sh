#!/usr/bin/env bash
# The balance report: the player bots of scripts/balance_bot.py (newcomer,
# answerer, idle) play dives live through zev2-drive on the default content
# for several seeds, and a table per bot shows what the first dive gave and
# how many dives the newcomer needs before its first purchases. The campaign
# has the newcomer play dive after dive on one save, shopping in between.
#
#   scripts/balance.sh                  # seeds 1..9, up to 10 dives each
#   scripts/balance.sh --campaign [N]   # the campaign of N dives (default 10), seeds 1..9
#   scripts/balance.sh --seeds 3 --ci   # the CI run: first dives and the campaign on three
#                                       # seeds; fails when an aim is missed
#   scripts/balance.sh --build DIR      # another build folder (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=build
seeds=9
first=1
check=()
campaign=0
while (($#)); do
  case "$1" in
    --seeds) seeds="$2"; shift 2 ;;
    --first) first="$2"; shift 2 ;;
    --build) build="$2"; shift 2 ;;
    --ci) check=(--check); shift ;;
    --campaign)
      campaign=10
      shift
      if (($#)) && [[ "$1" =~ ^[0-9]+$ ]]; then campaign="$1"; shift; fi ;;
    *) echo "usage: scripts/balance.sh [--seeds N] [--first SEED] [--build DIR] [--campaign [N]] [--ci]" >&2
       exit 1 ;;
  esac
done
if [ ! -x "$build/zev2-drive" ] || [ ! -d "$build/game/system" ]; then
  echo "scripts/balance.sh: build $build first (scripts/build.sh)" >&2
  exit 1
fi
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
report() {
  python3 scripts/balance.py "$build/zev2-drive" "$build/game" --seeds "$seeds" --first "$first" \
    --jobs "$(nproc)" "${check[@]}" "$@"
}
if ((campaign > 0)); then
  report --campaign "$campaign"
elif ((${#check[@]})); then
  # The CI run: the first dives' aims, then the campaign's on the same seeds.
  status=0
  report || status=1
  report --campaign 10 || status=1
  exit "$status"
else
  report
fi
