#!/usr/bin/env bash
# Takes the screenshots of the player's guide (README.md, docs/playing.md) with the scripted
# driver and writes them to docs/images/. Needs a build (scripts/build.sh):
# build/zev2-drive and the default content in build/game.
#
# A first run saves a new game ("する" in the quit dialog); its save file then
# gets some money, seventeen of the eighteen garbage kinds and one achievement,
# so the second run can buy the last kind (and earn the achievement of owning
# every kind) and show a second head on the parts page.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
drive="$root/build/zev2-drive"
out="$root/docs/images"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$root/build/game" "$work/game"
mkdir -p "$out"

# Run 1: a new save, written by "する".
printf '150 click 940 10\n180 click 380 320\n' > "$work/save.txt"
"$drive" --dir "$work/game" --script "$work/save.txt" --video none --frames 400 > /dev/null

python3 - "$work/game/system/save_zev2.dat" <<'PY'
import struct, sys
path = sys.argv[1]
data = bytearray(open(path, 'rb').read())
def put(offset, value):
    data[offset:offset + 4] = struct.pack('<i', value)
put(0x42DCC, 20000)                      # money
for kind in range(17):                   # garbage kinds 0..16 owned and in use
    put(0x41E04 + 4 * kind, 1)
put(0x445A8 + 4 * 3, 1)                  # achievement 3: a second part in every row
open(path, 'wb').write(data)
PY

# Run 2: the screens of the guide.
cat > "$work/shots.txt" <<SCRIPT
140 shot $out/title.png
150 click 480 400
180 click 165 495
200 shot $out/shop-garbage.png
230 click 29 29
270 click 134 145
295 click 134 145
310 shot $out/shop-parts.png
325 click 29 29
360 click 480 361
400 click 480 300
420 click 480 300
450 shot $out/achievements.png
460 click 480 300
490 click 480 270
700 key 5 down
703 key 5 up
720 shot $out/flush-boost.png
730 end
SCRIPT
"$drive" --dir "$work/game" --script "$work/shots.txt" --video hidden > /dev/null
ls -l "$out"
