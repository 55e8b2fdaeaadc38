#!/usr/bin/env bash
# Tests the Windows build under Wine (64-bit) in a virtual X display:
#   1. the unit tests (GoogleTest executables of build-windows/),
#   2. zev2-check.exe on the default content, against the Linux report,
#   3. zev2-drive.exe through a dive to its result and through practice with
#      Japanese-named question files in code page 932 and in UTF-8, against
#      the Linux driver's dumps of the same scripts,
#   4. zev2.exe itself from the unzipped package: the title shows, compared
#      with the Linux driver's picture of the title; it quits through its
#      close button and "する", saving, and starts again from that save;
#      the resources of zev2.exe and zev2-check.exe (icon 101, manifest,
#      version information); a play-through of its window with synthetic
#      input (a dive answered by keys, its result, a purchase in the shop,
#      "する", and the purchase and the money there after a restart),
#   5. the installer: silent install, the installed game plays and saves in
#      the per-user folder, its uninstall and Start-menu entries, silent
#      uninstall keeps that folder.
# It builds first (scripts/package-windows.sh: cached libraries, Linux
# content, the cross build, the zip). Exits non-zero on any failure; the last
# line says "N passed, N failed".
#
# Environment: ZEV2_WINE_PREFIX (default ~/.cache/zev2/wineprefix-<version>: made
# once with wineboot, reused), ZEV2_LINUX_BUILD, ZEV2_WINDOWS_BUILD, ZEV2_JOBS,
# ZEV2_GUI_PANEL_CLICKS (0: the play-through answers by keys alone).
set -uo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
LINUX_BUILD=${ZEV2_LINUX_BUILD:-build}
WIN_BUILD=${ZEV2_WINDOWS_BUILD:-build-windows}
case "$LINUX_BUILD" in /*) ;; *) LINUX_BUILD="$ROOT/$LINUX_BUILD" ;; esac
case "$WIN_BUILD" in /*) ;; *) WIN_BUILD="$ROOT/$WIN_BUILD" ;; esac
JOBS=${ZEV2_JOBS:-2}

say() { echo "test-windows: $*" >&2; }
PASSED=0
FAILED=0
pass() { echo "PASS: $*"; PASSED=$((PASSED + 1)); }
fail() { echo "FAIL: $*"; FAILED=$((FAILED + 1)); }
finish() {
  echo "$PASSED passed, $FAILED failed"
  [ "$FAILED" = 0 ] && [ "$PASSED" -gt 0 ]
  exit $?
}

# Unit tests that cannot run on Windows, each with the reason. They are left
# out by name in the filter below, never skipped from inside.
GTEST_EXCLUDE=(
  # The driver's touch commands are contacts the platform makes up, with
  # pointer ids only the Linux touch library can ask about; on Windows
  # pointgate.dll asks user32, which knows no such pointer (and under Wine
  # knows no touch pointer at all). The Windows touch path is tested with
  # pointer messages posted to the window (tests/windows/).
  ShortPressDrive.TouchTapsShorterThanAFramePauseTheTitle
  MenusDrive.OptionsWithTouch
  'TouchDrive.*'
  QuizDrive.AClickOrATapOnAChoicePanelAnswersIt
  DigitEntryDrive.FastAndOverlappingDigitsAreAllTaken
  # Starts its first program in the background through the POSIX shell
  # ("&", "$!", "kill -9"), which Windows' command interpreter has not.
  FolderLock.ASecondProgramOnTheSameFolderSaysSoAndTouchesNothing
  # Runs gen_content, which is built on Linux only.
  ContentPack.GeneratorWritesTheSameBytesEveryRun
  # Code page 932 as Windows defines it maps the single bytes 0x80, 0xA0 and
  # 0xFD-0xFF to characters; these cases expect iconv's CP932, where 0x80 is
  # invalid.
  QuestionFileEncodings.EachFileGivesItsTextsAndItems
  SystemSettingsEncodings.EveryEncodingGivesTheSameValues
  ContentCheckEncodings.SaysPerFileWhichEncodingItUsedAndWhatDidNotDecode
  # A symbolic link stands for a shortcut in these fixtures; Wine cannot make
  # symbolic links, and Windows follows shell links and text shortcuts, not
  # symbolic links (tests/shortcuts/ covers shell links made by Wine's shell).
  ShortcutEncodings.ATextShortcutLeadsToItsFolderInEveryEncoding
  MediaScan.ShortcutsBecomeSortedLabelledFolders
  MediaScan.TenShortcutsLeaveTheRootWithoutARow
  TheaterStateFile.PathFollowsAShortcutInSystem
  Shortcuts.SymlinkAndDangling
  # The fixtures write their movies with FFmpeg's MPEG-4 encoder and AVI
  # muxer (tests/support/media_files.cpp); the Windows FFmpeg only decodes.
  'Movie.*'
  Sound.MusicInAMovieFileDecodesThroughFfmpeg
  AsyncVirtualClock.LoadingOnceThenTheResult
  AsyncRealClock.LoaderThreadFinishesEveryKind
  AsyncRealClock.MoviePlaysOnTheRealClock
  Playback.MoviesClaimingHugePicturesOrEndlessLengthFailQuickly
  Playback.MovieFitsTheScreenAndTotalZeroStopsIt
  Playback.VolumesApplyToWhatPlaysAtOnce
  LayerPixels.HalfScaleMovieSitsInTheBottomRightCorner
  # Their fixtures encode songs, movies and pictures of the newer types (FLAC,
  # Vorbis, Opus, AAC, VP9, a turned MPEG-4, JPEG with EXIF, GIF, WebP) with
  # FFmpeg's encoders, which the decoder-only Windows FFmpeg leaves out.
  Playback.EverydayTypesPlayAndSoundOnlyMoviesPlayAsMusic
  Playback.TurnedMovieIsFittedByItsUprightSize
  Playback.SongOfAnHourAndAMinutePlaysAndSeeks
  PictureShow.JpegGifAndWebpShowFittedAndExifPhotosByTheirUprightSize
  LayerPixels.TurnedPhoneMovieShowsTopUp
  LayerPixels.ExifTurnedPhotoShowsTopUp
  ImageTest.ExifOrientedJpegLoadsUpright
  # Their fixtures write a PNG picture and pattern movies with FFmpeg's
  # encoders (tests/support/media_files.cpp), which the decoder-only Windows
  # FFmpeg leaves out.
  ReviewPixels.ThePastQuestionViewerShowsPicturesSoundsAndFallsBackToText
  # Its fixture is an Ogg Vorbis sound written with FFmpeg's Vorbis encoder
  # (the Anki package tests' other sound is a WAV and runs here).
  AnkiMedia.OggVorbisSoundsBecomeWav
  'MoviePictures.*'
)

# --- tools ---------------------------------------------------------------------------
need=(xvfb xauth x11-utils xdotool imagemagick wine wine64 locales python3 unzip)
scripts/install-deps.sh "${need[@]}" >&2
# Debian's wine64 (the `wine` wrapper only adds a warning about wine32).
WINE=/usr/lib/wine/wine64
[ -x "$WINE" ] || WINE=$(command -v wine64 || command -v wine)

# --- build ---------------------------------------------------------------------------
ZIP=$(scripts/package-windows.sh | tail -n 1) || { fail "build and package"; finish; }
[ -f "$ZIP" ] || { fail "build and package: no zip"; finish; }
pass "build and package: $(basename "$ZIP")"
# The rest of the Windows build (the driver, the unit tests); what fails to
# build is a failure, and what did build is still run.
if cmake --build "$WIN_BUILD" -j "$JOBS" >"$WIN_BUILD/build-all.log" 2>&1; then
  pass "cross build of every target"
else
  fail "cross build of every target (log: $WIN_BUILD/build-all.log)"
  grep -E 'error|Error' "$WIN_BUILD/build-all.log" | head -n 10
  cmake --build "$WIN_BUILD" -j "$JOBS" -- -k >>"$WIN_BUILD/build-all.log" 2>&1
fi
cmake --build "$LINUX_BUILD" -j "$JOBS" --target zev2-drive zev2-check >&2 || { fail "Linux reference build"; finish; }

WORK="$WIN_BUILD/wine-test"
rm -rf "$WORK"
mkdir -p "$WORK/unzipped"
unzip -q "$ZIP" -d "$WORK/unzipped"
PKG=$(find "$WORK/unzipped" -mindepth 1 -maxdepth 1 -type d | head -n 1)
CONTENT="$LINUX_BUILD/default_content"

# --- X display and Wine ------------------------------------------------------------------
XVFB_PID=""
cleanup() {
  [ -n "${WINEPREFIX:-}" ] && wineserver -k >/dev/null 2>&1
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
}
trap cleanup EXIT
DISPLAY_FILE="$WORK/display"
Xvfb -displayfd 7 -screen 0 1920x1080x24 -nolisten tcp 7>"$DISPLAY_FILE" >/dev/null 2>&1 &
XVFB_PID=$!
for _ in $(seq 50); do [ -s "$DISPLAY_FILE" ] && break; sleep 0.2; done
[ -s "$DISPLAY_FILE" ] || { fail "Xvfb did not start"; finish; }
export DISPLAY=":$(head -n 1 "$DISPLAY_FILE")"

# No Mono or Gecko prompts; no crash debugger (winedbg --auto can hang after
# printing, so a crash ends the program at once and fails its check).
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d" SDL_AUDIODRIVER=dummy
# Wine takes the ANSI code page and the charset of Unix file names from the
# locale: ja_JP.UTF-8 makes a Japanese Windows (code page 932) that reads
# Japanese file names. Made here with localedef when the system lacks it.
if ! LC_ALL=ja_JP.UTF-8 locale charmap 2>/dev/null | grep -q UTF-8 ||
   LC_ALL=ja_JP.UTF-8 locale 2>&1 | grep -q 'Cannot set'; then
  if [ ! -d "$WORK/../wine-locale/ja_JP.UTF-8" ]; then
    mkdir -p "$WORK/../wine-locale"
    localedef -i ja_JP -f UTF-8 "$WORK/../wine-locale/ja_JP.UTF-8" >&2 || { fail "localedef ja_JP.UTF-8"; finish; }
  fi
  export LOCPATH
  LOCPATH=$(cd "$WORK/../wine-locale" && pwd)
fi
export WINEARCH=win64
WINE_VERSION=$("$WINE" --version 2>/dev/null | tr -c 'A-Za-z0-9.\n-' _)
export WINEPREFIX=${ZEV2_WINE_PREFIX:-$HOME/.cache/zev2/wineprefix-$WINE_VERSION}
if [ ! -f "$WINEPREFIX/.zev2-ready" ]; then
  say "making the Wine prefix $WINEPREFIX (once)"
  rm -rf "$WINEPREFIX"
  mkdir -p "$(dirname "$WINEPREFIX")"
  if timeout 600 env LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 wineboot -i >"$WORK/wineboot.log" 2>&1 && wineserver -w; then
    touch "$WINEPREFIX/.zev2-ready"
  else
    tail -n 20 "$WORK/wineboot.log"; fail "wineboot"; finish
  fi
fi
wine_run() { timeout "${WINE_TIMEOUT:-900}" env LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 "$WINE" "$@"; }

# The Windows the game is tested on is Windows 10: Wine 8's prefixes report
# Windows 7 (6.1) unless told otherwise, where the game rightly never loads its
# touch library. Set once per prefix (the value is kept in its registry).
if [ ! -f "$WINEPREFIX/.zev2-win10" ]; then
  if "$WINE" reg add 'HKCU\Software\Wine' /v Version /t REG_SZ /d win10 /f >/dev/null 2>&1 && wineserver -w; then
    touch "$WINEPREFIX/.zev2-win10"
  else
    fail "the Wine prefix cannot be set to Windows 10"; finish
  fi
fi

# --- 1. unit tests ---------------------------------------------------------------------------
filter="-"
for pattern in "${GTEST_EXCLUDE[@]}"; do filter+="$pattern:"; done
filter="${filter%:}"
[ "$filter" = "-" ] && filter="*"
# One program holds every test folder (test_all.exe). It runs as two shards
# side by side (GoogleTest's GTEST_TOTAL_SHARDS / GTEST_SHARD_INDEX), one per
# core, each with its own log; each shard is a check of its own.
TESTS_EXE="$WIN_BUILD/test_all.exe"
SHARDS=${ZEV2_TEST_SHARDS:-2}
if [ ! -f "$TESTS_EXE" ]; then
  fail "no unit test program $TESTS_EXE"
else
  shard_pids=()
  for ((shard = 0; shard < SHARDS; ++shard)); do
    (cd "$WIN_BUILD" && ZEV2_GAME_DIR="$WIN_BUILD/game" ZEV2_BIN_DIR="$WIN_BUILD" ZEV2_SOURCE_DIR="$ROOT" \
       GTEST_TOTAL_SHARDS=$SHARDS GTEST_SHARD_INDEX=$shard WINE_TIMEOUT=${WINE_TIMEOUT:-2400} \
       wine_run "$TESTS_EXE" --gtest_filter="$filter" >"$WORK/test_all-$shard.log" 2>&1) &
    shard_pids+=($!)
  done
  for ((shard = 0; shard < SHARDS; ++shard)); do
    log="$WORK/test_all-$shard.log"
    if wait "${shard_pids[$shard]}"; then
      pass "test_all shard $((shard + 1)) of $SHARDS ($(grep -a -o '\[  PASSED  \] [0-9]* test' "$log" | grep -o '[0-9]*' || echo '?') tests)"
    else
      fail "test_all shard $((shard + 1)) of $SHARDS (log: $log)"
      grep -a -E '^\[  FAILED  \]|Failure|error' "$log" | head -n 20
    fi
  done
fi

# --- 1b. the touch library in the package ---------------------------------------------------
# system/plox_sys/pointgate.dll exports pgpint alone, imports only Windows' own
# DLLs, and the game loads it from the unzipped folder (Wine reports Windows 10).
check_touch_library() {
  local dll="$PKG/system/plox_sys/pointgate.dll" exports imports state
  [ -f "$dll" ] || { fail "no system/plox_sys/pointgate.dll in the package"; return; }
  exports=$(x86_64-w64-mingw32-objdump -p "$dll" |
    sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/s/^\s*\[ *[0-9]*\] //p' | tr '\n' ' ')
  imports=$(x86_64-w64-mingw32-objdump -p "$dll" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z' | sort | tr '\n' ' ')
  if [ "$exports" != "pgpint " ]; then
    fail "pointgate.dll exports \"$exports\", not pgpint alone"
  elif [ "$imports" != "kernel32.dll msvcrt.dll " ]; then
    fail "pointgate.dll imports $imports (only kernel32.dll and msvcrt.dll expected)"
  else
    pass "pointgate.dll in the package exports pgpint alone and imports $imports"
  fi
  rm -rf "$WORK/touch"; cp -r "$PKG" "$WORK/touch"
  state=$(cd "$WORK/touch" && printf '1 dump\n1 end\n' |
    wine_run "$DRIVE_EXE" --dir . --script - --video none 2>/dev/null | tr -d '\r' |
    python3 -c 'import json, sys; print(json.loads(sys.stdin.readline())["touch_library"])' 2>/dev/null)
  if [ "$state" = 2 ]; then
    pass "the game loads the package's pointgate.dll and finds pgpint (touch_library 2)"
  else
    fail "the game in the unzipped package reports touch_library ${state:-nothing}, not 2"
  fi
}

# --- 2. zev2-check on the default content -----------------------------------------------------
mkdir -p "$WORK/check"
cp -r "$CONTENT" "$WORK/check/game"
(cd "$WORK/check" && "$LINUX_BUILD/zev2-check" game >linux.txt 2>&1)
(cd "$WORK/check" && wine_run "$PKG/zev2-check.exe" game 2>&1 | tr -d '\r' >windows.txt)
if [ -s "$WORK/check/linux.txt" ] && diff -u "$WORK/check/linux.txt" "$WORK/check/windows.txt" >"$WORK/check/diff.txt"; then
  pass "zev2-check report equals the Linux one ($(wc -l <"$WORK/check/linux.txt") lines)"
else
  fail "zev2-check report differs from the Linux one"; head -n 30 "$WORK/check/diff.txt"
fi

# --- 3. the driver ---------------------------------------------------------------------------
DRIVE_EXE=$(find "$WIN_BUILD" -path "$WORK" -prune -o -path "$WIN_BUILD/package" -prune -o \
                 -name 'zev2-drive.exe' -type f -print | head -n 1)
# drive NAME FOLDER SCRIPT: runs both drivers on copies of FOLDER; dumps in
# $WORK/drive/NAME.{linux,windows}.jsonl
drive() {
  local name=$1 folder=$2 script=$3 d="$WORK/drive"
  mkdir -p "$d"
  rm -rf "$d/$name-linux" "$d/$name-windows"
  cp -r "$folder" "$d/$name-linux"; cp -r "$folder" "$d/$name-windows"
  printf '%s' "$script" >"$d/$name.script"
  (cd "$d/$name-linux" && "$LINUX_BUILD/zev2-drive" --dir . --script "../$name.script" --video none \
     --frames 20000 >"../$name.linux.jsonl" 2>"../$name.linux.err")
  (cd "$d/$name-windows" && wine_run "$DRIVE_EXE" --dir . --script "../$name.script" --video none \
     --frames 20000 2>"../$name.windows.err" | tr -d '\r' >"../$name.windows.jsonl")
}
# compare NAME CHECK-PYTHON: the dumps agree and the check holds for them.
compare_dumps() {
  local name=$1 check=$2 d="$WORK/drive"
  if python3 - "$d/$name.linux.jsonl" "$d/$name.windows.jsonl" "$check" <<'EOF'
import json, sys
linux = [json.loads(l) for l in open(sys.argv[1], encoding="utf-8") if l.strip()]
windows = [json.loads(l) for l in open(sys.argv[2], encoding="utf-8") if l.strip()]
if not linux or len(linux) != len(windows):
    sys.exit(f"{len(linux)} Linux dumps, {len(windows)} Windows dumps")
for a, b in zip(linux, windows):
    if a != b:
        keys = sorted(k for k in set(a) | set(b) if a.get(k) != b.get(k))
        sys.exit(f"frame {a.get('frame')}: the dumps differ in {keys}: "
                 + "; ".join(f"{k}: {a.get(k)!r} / {b.get(k)!r}" for k in keys[:4]))
dumps = windows
exec(sys.argv[3])
EOF
  then pass "drive $name: Windows dumps equal Linux ones and hold"
  else fail "drive $name (see $d/$name.*)"
  fi
}

if [ -z "$DRIVE_EXE" ]; then
  fail "no zev2-drive.exe in $WIN_BUILD"
else
  check_touch_library

  # A dive from the title's start button, left alone until its result screen.
  script="100 dump"$'\n'"140 click 480 270"$'\n'
  for f in $(seq 200 100 9000); do script+="$f dump"$'\n'; done
  script+="9001 end"$'\n'
  drive dive "$CONTENT" "$script"
  compare_dumps dive '
states = [d["state"] for d in dumps]
assert 11 in states, "no dive question"
assert states[-1] == 16, f"the dive ends in state {states[-1]}, not on its result"
'

  # Practice with two Japanese-named sets: かわ.txt in code page 932 (CR LF),
  # やま.txt in UTF-8.
  JA="$WORK/ja-folder"
  mkdir -p "$JA/questions"
  cp -r "$CONTENT/system" "$JA/"
  printf '%s\r\n' 信濃川 しなのがわ 利根川 とねがわ 石狩川 いしかりがわ 天竜川 てんりゅうがわ |
    iconv -f UTF-8 -t CP932 >"$JA/questions/かわ.txt"
  printf '%s\n' 富士山 ふじさん 浅間山 あさまやま 岩木山 いわきさん 大山 だいせん 筑波山 つくばさん >"$JA/questions/やま.txt"
  # The first question's right key, from a first look with the Linux driver.
  right=$(rm -rf "$WORK/ja-look" && cp -r "$JA" "$WORK/ja-look" && cd "$WORK/ja-look" &&
    printf '140 click 931 511\n170 dump\n171 end\n' |
    "$LINUX_BUILD/zev2-drive" --dir . --script - --video none 2>/dev/null |
    python3 -c 'import json, sys; print(json.loads(sys.stdin.readline())["question"]["correct_choice"])')
  script="140 click 931 511"$'\n'"170 dump"$'\n'
  script+="175 key $right tap"$'\n'"185 dump"$'\n'"400 dump"$'\n'"401 end"$'\n'
  drive practice "$JA" "$script"
  compare_dumps practice '
pairs = {"信濃川": "しなのがわ", "利根川": "とねがわ", "石狩川": "いしかりがわ", "天竜川": "てんりゅうがわ",
         "富士山": "ふじさん", "浅間山": "あさまやま", "岩木山": "いわきさん", "大山": "だいせん", "筑波山": "つくばさん"}
first = dumps[0]
assert first["state"] == 21, "practice question not up: state " + str(first["state"])
cats = {c["label"]: c["items"] for c in first["categories"]}
assert cats == {"かわ": 4, "やま": 5}, "categories " + str(cats)
assert dumps[-1]["counters"]["correct"] == 1, "the first answer (its right key) was not counted right"
for d in dumps:
    q = d.get("question")
    if d["state"] == 21 and q:
        assert pairs.get(q["text"]) == q["answer"], f"question {q}"
        choices = q.get("choices", d.get("choices"))
        assert choices and set(choices) <= set(pairs.values()), "choices " + str(choices)
'
fi

# --- 4. zev2.exe in the X display -------------------------------------------------------------
# The Linux driver's pictures of the title are the reference: at 5 s the
# title's first look, at 15 s the title over its sea. zev2.exe must show the
# second within 150 s of its start (Wine starts slower than Linux).
mkdir -p "$WORK/gui"
rm -rf "$WORK/gui/ref"; cp -r "$CONTENT" "$WORK/gui/ref"
(cd "$WORK/gui/ref" && "$LINUX_BUILD/zev2-drive" --dir . --script - --video hidden >/dev/null 2>&1 \
   <<<$'300 shot ../title-linux-5s.png\n900 shot ../title-linux-15s.png\n901 end\n')
for ref in 5s 15s; do
  convert "$WORK/gui/title-linux-$ref.png" -resize '96x54!' "$WORK/gui/small-linux-$ref.png" 2>/dev/null
done
# rmse_to REF: the RMSE (0..1) between the window's last picture and a reference.
rmse_to() {
  compare -metric RMSE "$WORK/gui/small-linux-$1.png" "$WORK/gui/small-windows.png" null: 2>&1 |
    sed -n 's/.*(\([0-9.e-]*\)).*/\1/p'
}
# start_gui: starts zev2.exe from the folder $GUI in the background.
start_gui() {
  (cd "$GUI" && LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 exec "$WINE" ./zev2.exe >>"$WORK/gui/zev2.log" 2>&1) &
  GUI_PID=$!
}
# wait_title: waits up to 150 s for the title over its sea in zev2.exe's
# window; sets `shown` (empty when it never came) and `geo` (the window).
wait_title() {
  shown="" first_look="" rmse="" sd="" geo=""
  local i win id early
  for i in $(seq 75); do
    sleep 2
    win=$(xwininfo -root -tree 2>/dev/null | grep -E '^ *0x[0-9a-f]+ "zev2' | head -n 1 || true)
    [ -n "$win" ] || continue
    id=$(awk '{print $1}' <<<"$win")
    import -display "$DISPLAY" -window root "$WORK/gui/screen.png" 2>/dev/null || continue
    geo=$(xwininfo -id "$id" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                                 /Width:/ {w=$NF} /Height:/ {h=$NF} END {print w "x" h "+" x "+" y}')
    convert "$WORK/gui/screen.png" -crop "$geo" +repage -resize '96x54!' "$WORK/gui/small-windows.png" || continue
    sd=$(convert "$WORK/gui/small-windows.png" -format '%[fx:standard_deviation]' info:)
    early=$(rmse_to 5s)
    rmse=$(rmse_to 15s)
    if [ -z "$first_look" ] && awk -v r="$early" 'BEGIN {exit !(r < 0.08)}'; then
      first_look="the title's first look after $((i * 2)) s (RMSE $early), "
    fi
    if awk -v r="$rmse" -v s="$sd" 'BEGIN {exit !(r < 0.08 && s > 0.05)}'; then
      shown="${first_look}over its sea after $((i * 2)) s (RMSE $rmse against Linux, deviation $sd, window $geo)"
      return 0
    fi
  done
  return 1
}
# click_logical X Y: a click at the game's logical coordinates (960 x 540).
click_logical() {
  local w h x y
  IFS='x+' read -r w h x y <<<"$geo"
  xdotool mousemove $((x + $1 * w / 960)) $((y + $2 * h / 540)) click 1
}
save_line() {
  (cd "$GUI" && wine_run ./zev2-check.exe . 2>&1 | tr -d '\r' | grep -a '^Save file')
}

GUI="$WORK/gui/zev2"
rm -rf "$GUI"; cp -r "$PKG" "$GUI"
start_gui
if wait_title; then
  pass "zev2.exe shows the title: $shown"
  cp "$WORK/gui/screen.png" "$WORK/gui/title-windows.png"
  # Quit through the close button (940, 10) and "する" (380, 300): the game
  # saves and ends.
  click_logical 940 10
  sleep 3
  import -display "$DISPLAY" -window root "$WORK/gui/quit-dialog.png" 2>/dev/null
  click_logical 380 300
  for _ in $(seq 30); do kill -0 "$GUI_PID" 2>/dev/null || break; sleep 1; done
  if kill -0 "$GUI_PID" 2>/dev/null; then
    fail "zev2.exe: still running 30 s after quitting with する (see $WORK/gui/quit-dialog.png)"
  elif [ -s "$GUI/system/save_zev2.dat" ]; then
    saved=$(save_line)
    pass "zev2.exe quits with する and saves (${saved:-no zev2-check line})"
    # Started again, it plays on from that save.
    start_gui
    if wait_title; then
      again=$(save_line)
      if [ -n "$again" ] && [ "$again" = "$saved" ]; then
        pass "zev2.exe starts again from its save: $shown"
      else
        fail "zev2.exe started again, but the save reads \"$again\", not \"$saved\""
      fi
    else
      fail "zev2.exe: no title on the second start (last RMSE ${rmse:-none}; see $WORK/gui)"
    fi
  else
    fail "zev2.exe quit with する but wrote no system/save_zev2.dat"
  fi
else
  fail "zev2.exe: no title within 150 s (last RMSE ${rmse:-none}, deviation ${sd:-none}; see $WORK/gui)"
fi
kill "$GUI_PID" 2>/dev/null
wineserver -k >/dev/null 2>&1

# --- 4b. the programs' resources ------------------------------------------------------------
# Read back from the unzipped programs with the cross toolchain's windres (its
# .res output, parsed here): zev2.exe and zev2-check.exe hold the icon 101 in
# six sizes, each image of the size its directory says; the manifest makes
# them per-monitor aware of display scaling (v2), names Windows 7 to 11 and
# Common Controls 6, and leaves the ANSI code page alone; the version
# information names the program and carries the project's version.
check_program_resources() {
  local exe=$1 description=$2 res report
  res="$WORK/resources/$(basename "$exe" .exe).res"
  mkdir -p "$WORK/resources"
  if ! x86_64-w64-mingw32-windres -i "$exe" -O res -o "$res" 2>"$res.log"; then
    fail "$(basename "$exe"): windres cannot read its resources (see $res.log)"; return
  fi
  if report=$(python3 - "$res" "$ZEV2_VERSION" "$description" 2>&1 <<'EOF'
import struct, sys
import xml.etree.ElementTree as ET
sys.excepthook = lambda kind, error, trace: print(f"{kind.__name__}: {error}")
data = open(sys.argv[1], "rb").read()
version, description = sys.argv[2], sys.argv[3]

def ident(raw, at):
    """A resource type or name: an ordinal (0xFFFF, id) or a UTF-16 string."""
    if struct.unpack_from("<H", raw, at)[0] == 0xFFFF:
        return struct.unpack_from("<H", raw, at + 2)[0], at + 4
    end = at
    while struct.unpack_from("<H", raw, end)[0]:
        end += 2
    return raw[at:end].decode("utf-16-le"), end + 2

resources, at = {}, 0
while at + 8 <= len(data):
    size, header = struct.unpack_from("<II", data, at)
    kind, p = ident(data, at + 8)
    name, _ = ident(data, p)
    if size:
        resources[(kind, name)] = data[at + header:at + header + size]
    at = (at + header + size + 3) & ~3

# The icon group 101 and its images.
group = resources.get((14, 101))
assert group, "no icon group 101"
count = struct.unpack_from("<H", group, 4)[0]
sizes = []
for i in range(count):
    w, h, _, _, planes, bits, length, image_id = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * i)
    image = resources.get((3, image_id))
    assert image and len(image) == length, f"icon image {image_id} missing or cut"
    if image[:8] == b"\x89PNG\r\n\x1a\n":
        iw, ih = struct.unpack_from(">II", image, 16)
    else:
        iw, ih = struct.unpack_from("<ii", image, 4)
        ih //= 2   # the colour rows and the mask rows
    assert (iw, ih) == (w or 256, h or 256), f"icon image {image_id} is {iw} x {ih}, listed as {w or 256}"
    assert bits == 32, f"icon image {iw} x {ih} has {bits} bits per pixel"
    sizes.append(iw)
assert sorted(sizes) == [16, 24, 32, 48, 64, 256], f"icon sizes {sorted(sizes)}"

# The application manifest.
manifest = resources.get((24, 1))
assert manifest, "no application manifest (resource 24/1)"
root = ET.fromstring(manifest)
def texts(local):
    return [e.text.strip() for e in root.iter() if e.tag.split("}")[-1] == local and e.text]
awareness = texts("dpiAwareness")
assert awareness and awareness[0].split(",")[0].strip() == "PerMonitorV2", f"dpiAwareness {awareness}"
assert texts("dpiAware") == ["true/pm"], f"dpiAware {texts('dpiAware')}"
assert not texts("activeCodePage") and not any(e.tag.endswith("activeCodePage") for e in root.iter()), \
    "the manifest sets an active code page"
os_ids = {e.get("Id").lower() for e in root.iter() if e.tag.endswith("supportedOS")}
windows = {"7": "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", "8": "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
           "8.1": "{1f676c76-80e1-4239-95bb-83d0f6d0da78}", "10 and 11": "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}
missing = [name for name, guid in windows.items() if guid not in os_ids]
assert not missing, f"supportedOS lacks Windows {missing}"
controls = [e for e in root.iter() if e.tag.endswith("assemblyIdentity")
            and e.get("name") == "Microsoft.Windows.Common-Controls"]
assert controls and controls[0].get("version") == "6.0.0.0", "no Common Controls 6 dependency"

# The version information: the fixed part and the strings.
info = resources.get((16, 1))
assert info, "no version information"
def block(raw, at):
    length, value_length, text = struct.unpack_from("<HHH", raw, at)
    key, p = ident(raw, at + 6)
    p = (p + 3) & ~3
    value_bytes = value_length * 2 if text else value_length
    value = raw[p:p + value_bytes]
    children, c = [], (p + value_bytes + 3) & ~3
    while c < at + length:
        child = block(raw, c)
        children.append(child)
        c = (c + child[3] + 3) & ~3
    return key, value, children, length
key, fixed, children, _ = block(info, 0)
signature, _, ms, ls = struct.unpack_from("<IIII", fixed, 0)
assert key == "VS_VERSION_INFO" and signature == 0xFEEF04BD, "no fixed version information"
numbers = [ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF]
assert numbers == [int(n) for n in version.split(".")] + [0], f"file version {numbers}, not {version}"
strings = {}
for k, _, tables, _ in children:
    if k == "StringFileInfo":
        for _, _, values, _ in tables:
            for name, value, _, _ in values:
                strings[name] = value.decode("utf-16-le").rstrip("\0")
expected = {"ProductName": "zev2", "FileDescription": description, "ProductVersion": version, "FileVersion": version}
wrong = {k: strings.get(k) for k, v in expected.items() if strings.get(k) != v}
assert not wrong, f"version strings {wrong}, expected {expected}"
print(f"icon 101 ({', '.join(map(str, sorted(sizes)))}), manifest ({awareness[0]}; Windows 7, 8, 8.1, 10/11; "
      f"Common Controls 6; the user's code page), version {version} \"{description}\"")
EOF
  ); then
    pass "$(basename "$exe") resources: $report"
  else
    fail "$(basename "$exe") resources: $report"
  fi
}
ZEV2_VERSION=$(sed -n 's/^set(ZEV2_VERSION "\([^"]*\)").*/\1/p' packaging/CMakeLists.txt)
check_program_resources "$PKG/zev2.exe" "zev2"
check_program_resources "$PKG/zev2-check.exe" "zev2 content checker"

# --- 4c. a play-through in zev2.exe's window ------------------------------------------------
# The player's way through the real window, with synthetic input on this X
# display (every press held 0.15 s, as a hand holds it): from the first
# start's save, given 5000 yen as by earlier dives, an empty score ranking
# (so that the dive's score is found in it) and a wrong-answer penalty of
# 1 s, start a dive, answer its questions by keys and by clicks on the
# choice panels (each key, and at least one click, must bring the next
# question: the light pixels of the question and choice panels change), give
# the dive up in
# the options ("スタートに戻る") and reach its result, go to the shop and buy
# the garbage kind of 800 yen, quit with "する"; then the save must hold the
# purchase and the money (5000 - 800 + the dive's score), and the game
# started again must show them in its shop. Pictures of every step are kept
# in $WORK/gui/play-shots.
# ZEV2_GUI_PANEL_CLICKS=0 leaves the clicks out.
PLAY_SHOTS="$WORK/gui/play-shots"
# press_logical X Y: the left button held 0.15 s at the game's logical point.
press_logical() {
  local w h x y
  IFS='x+' read -r w h x y <<<"$geo"
  xdotool mousemove $((x + $1 * w / 960)) $((y + $2 * h / 540)) mousedown 1
  sleep 0.15
  xdotool mouseup 1
}
# press_key KEY: a key held 0.15 s (the game's window has the focus).
press_key() {
  xdotool keydown "$1"
  sleep 0.15
  xdotool keyup "$1"
}
# play_shot NAME: a picture of the game's window.
play_shot() {
  import -display "$DISPLAY" -window root "$WORK/gui/screen.png" 2>/dev/null &&
    convert "$WORK/gui/screen.png" -crop "$geo" +repage "$PLAY_SHOTS/$1.png"
}
# crop_rmse A B X Y W H [light|edges]: the RMSE (0..1) between the same
# logical rectangle of two pictures of the play-through; with "light", of its
# light pixels alone (the white digits of the money, without the sea behind
# them); with "edges", of the outlines in it (a shop card, whatever light
# falls on the sea behind it).
crop_rmse() {
  local w h x y scale box
  IFS='x+' read -r w h x y <<<"$geo"
  scale=$(awk -v w="$w" 'BEGIN {print w / 960}')
  box=$(awk -v s="$scale" -v x="$3" -v y="$4" -v w="$5" -v h="$6" \
    'BEGIN {printf "%dx%d+%d+%d", w * s, h * s, x * s, y * s}')
  local only=()
  case "${7:-}" in
    light) only=(-colorspace Gray -threshold 80%) ;;
    edges) only=(-colorspace Gray -morphology EdgeIn Diamond -threshold 12%) ;;
  esac
  convert "$PLAY_SHOTS/$1.png" -crop "$box" +repage "${only[@]}" "$WORK/gui/crop-a.png"
  convert "$PLAY_SHOTS/$2.png" -crop "$box" +repage "${only[@]}" "$WORK/gui/crop-b.png"
  compare -metric RMSE "$WORK/gui/crop-a.png" "$WORK/gui/crop-b.png" null: 2>&1 |
    sed -n 's/.*(\([0-9.e-]*\)).*/\1/p'
}
min_of() { awk -v a="$1" -v b="${2:-1}" 'BEGIN {print (b < a ? b : a)}'; }
# light_share SHOT X Y W H: the share (0..1) of light pixels in a logical
# rectangle of a picture of the play-through.
light_share() {
  local w h x y
  IFS='x+' read -r w h x y <<<"$geo"
  convert "$PLAY_SHOTS/$1.png" -crop "$(awk -v s="$(awk -v w="$w" 'BEGIN {print w / 960}')" -v x="$2" -v y="$3" \
      -v w="$4" -v h="$5" 'BEGIN {printf "%dx%d+%d+%d", w * s, h * s, x * s, y * s}')" +repage \
    -colorspace Gray -threshold 80% -format '%[fx:mean]' info:
}
# save_values FILE: "money kind8 best-score" read from a save file: the
# money, the state of garbage kind 8 (0 not owned, 1 in use) and the best
# score of the score ranking.
save_values() {
  python3 - "$1" <<'EOF'
import struct, sys
data = open(sys.argv[1], "rb").read()
assert len(data) == 281400, f"{len(data)} bytes"
money = struct.unpack_from("<i", data, 0x42DCC)[0]
kind8 = struct.unpack_from("<i", data, 0x41E04 + 4 * 8)[0]
scores = [struct.unpack_from("<i", data, 0x42E30 + 40 * row)[0] for row in range(10)]
print(money, kind8, max(scores))
EOF
}
# The X window's icon (_NET_WM_ICON, which Wine makes from the window's
# icons): its largest image must be the program's icon of that size.
check_window_icon() {
  local id report
  id=$(xwininfo -root -tree 2>/dev/null | grep -E '^ *0x[0-9a-f]+ "zev2' | head -n 1 | awk '{print $1}')
  [ -n "$id" ] || { fail "zev2.exe's window icon: no window"; return; }
  xprop -id "$id" -notype 32c _NET_WM_ICON >"$WORK/gui/window-icon.txt" 2>&1
  if report=$(python3 - "$WORK/gui/window-icon.txt" "$LINUX_BUILD/icons" "$PLAY_SHOTS" 2>&1 <<'EOF'
import re, subprocess, sys
text = open(sys.argv[1]).read()
numbers = [int(n) for n in re.findall(r"\d+", text.split("=", 1)[1])] if "=" in text else []
assert numbers, "the window has no _NET_WM_ICON"
icons, at = {}, 0
while at + 2 <= len(numbers):
    w, h = numbers[at], numbers[at + 1]
    icons[w] = (h, numbers[at + 2:at + 2 + w * h])
    at += 2 + w * h
size = max(icons)
h, argb = icons[size]
reference = subprocess.run(["convert", f"{sys.argv[2]}/icon-{size}.png", "-depth", "8", "rgba:-"],
                           capture_output=True, check=True).stdout
assert len(reference) == size * size * 4, f"no {size} x {size} reference icon"
# A picture of what the window carries, for looking at.
raw = bytearray()
for p in argb:
    raw += bytes(((p >> 16) & 255, (p >> 8) & 255, p & 255, (p >> 24) & 255))
subprocess.run(["convert", "-size", f"{size}x{h}", "-depth", "8", "rgba:-", f"{sys.argv[3]}/window-icon-{size}.png"],
               input=bytes(raw), check=True)
diff = sum(abs(a - b) for a, b in zip(raw, reference)) / len(reference) / 255
assert h == size and diff < 0.02, f"the window's {size} x {h} icon differs from the program's by {diff:.3f}"
print(f"sizes {sorted(icons)}, the {size} x {size} one the program's icon (mean difference {diff:.4f})")
EOF
  ); then
    pass "zev2.exe's window wears the program's icon: $report"
  else
    fail "zev2.exe's window icon: $report"
  fi
}

gui_play_through() {
  local start_money=5000 price=800 before after money kind8 score n shot previous wait waits changed
  local keys=0 keys_moved=0 clicks=0 clicks_moved=0 questions=""
  rm -rf "$PLAY_SHOTS"; mkdir -p "$PLAY_SHOTS"
  GUI="$WORK/gui/play"
  rm -rf "$GUI"; cp -r "$WORK/gui/zev2" "$GUI"
  [ -s "$GUI/system/save_zev2.dat" ] || { fail "play-through: no save from the first start to play on"; return; }
  python3 - "$GUI/system/save_zev2.dat" "$start_money" <<'EOF'
import struct, sys
data = bytearray(open(sys.argv[1], "rb").read())
struct.pack_into("<i", data, 0x42DCC, int(sys.argv[2]))
data[0x42E30:0x42E30 + 30 * 40] = bytes(30 * 40)   # the score ranking: 30 rows of 40 bytes
struct.pack_into("<i", data, 0x42E28, 1)           # the wrong-answer penalty in seconds
open(sys.argv[1], "wb").write(data)
EOF
  before=$(save_values "$GUI/system/save_zev2.dat")
  start_gui
  if ! wait_title; then
    fail "play-through: no title (last RMSE ${rmse:-none}; see $WORK/gui)"; kill "$GUI_PID" 2>/dev/null; return
  fi
  play_shot 01-title
  check_window_icon

  # A dive: the start button, then the first question (the panels' area,
  # x 0..320, y 185..405, shows light text).
  press_logical 480 270
  for wait in $(seq 30); do
    sleep 1
    play_shot 02-dive
    awk -v l="$(light_share 02-dive 0 185 320 220)" 'BEGIN {exit !(l > 0.008)}' && { questions=1; break; }
  done
  [ -n "$questions" ] || fail "play-through: no question within 30 s of the start button (see $PLAY_SHOTS/02-dive.png)"
  # Four answers: the keys 1 and 2 and, after each, a click on the icon of a
  # choice panel. After each key, the next question must come (within 10 s:
  # a wrong answer holds it back 1 s); an arithmetic question takes a digit a
  # key, so a key that leaves its question is pressed again, up to three
  # times. An arithmetic question shows no panels, so a click on one may
  # answer nothing: at least one of the clicks must answer. More wrong
  # answers than these can end the dive before it is given up below.
  previous=02-dive
  for n in 1 2 3 4; do
    shot=$(printf '03-answer-%d' "$n")
    is_click=""
    [ $((n % 2)) = 0 ] && [ "${ZEV2_GUI_PANEL_CLICKS:-1}" = 1 ] && is_click=1
    changed=""
    for attempt in 1 2 3; do
      if [ -n "$is_click" ]; then
        [ "$attempt" = 1 ] || break
        press_logical 18 $((260 + 35 * (n / 2 - 1) + 12))
        waits="3 1.5"
      else
        press_key $((keys % 4 + 1))
        waits="3 1.5 1.5"
      fi
      for wait in $waits; do
        sleep "$wait"
        play_shot "$shot"
        if awk -v r="$(crop_rmse "$previous" "$shot" 0 185 320 220 light)" 'BEGIN {exit !(r > 0.05)}'; then
          changed=1; break
        fi
      done
      [ -n "$changed" ] && break
    done
    if [ -n "$is_click" ]; then clicks=$((clicks + 1)); else keys=$((keys + 1)); fi
    if [ -n "$changed" ]; then
      # The next question is up; a moment more, so that its panels are whole.
      sleep 1
      play_shot "$shot"
      if [ -n "$is_click" ]; then clicks_moved=$((clicks_moved + 1)); else keys_moved=$((keys_moved + 1)); fi
    fi
    previous=$shot
  done
  if [ "$keys_moved" = "$keys" ] && { [ "$clicks" = 0 ] || [ "$clicks_moved" -ge 1 ]; }; then
    pass "play-through: each of $keys answers by key brought the next question, and $clicks_moved of $clicks clicks on a choice panel (shots: $PLAY_SHOTS)"
  else
    fail "play-through: $keys_moved of $keys answers by key and $clicks_moved of $clicks clicks on a choice panel brought the next question (see $PLAY_SHOTS)"
  fi
  # Given up in the options: the swimmer leaves, the result screen follows.
  press_logical 29 29
  sleep 3
  play_shot 04-options
  press_logical 490 510
  sleep 8
  play_shot 05-result
  # The result back to the title, then the shop and the 800-yen kind (the
  # ninth cell of the first column).
  press_logical 700 480
  sleep 4
  play_shot 06-title-again
  press_logical 480 408
  sleep 4
  play_shot 07-shop
  press_logical 75 495
  sleep 4
  play_shot 08-shop-bought
  # Quit with "する".
  press_logical 940 10
  sleep 3
  play_shot 09-quit-dialog
  press_logical 380 300
  for _ in $(seq 30); do kill -0 "$GUI_PID" 2>/dev/null || break; sleep 1; done
  if kill -0 "$GUI_PID" 2>/dev/null; then
    fail "play-through: zev2.exe still runs 30 s after する (see $PLAY_SHOTS)"; kill "$GUI_PID" 2>/dev/null; return
  fi

  # The save: the purchase, and the money less its price plus the dive's
  # score (the best of the emptied score ranking: the dive's own).
  after=$(save_values "$GUI/system/save_zev2.dat")
  read -r money kind8 score <<<"$after"
  if [ "$kind8" = 1 ] && [ "$money" = $((start_money - price + score)) ]; then
    pass "play-through: a dive answered by keys, its result, an 800-yen kind bought in the shop and saved with する: money $start_money + $score - $price = $money, kind 8 owned (shots: $PLAY_SHOTS)"
  else
    fail "play-through: the save holds money $money and kind 8 in state $kind8, not $((start_money - price + score)) and 1 (before: $before; shots: $PLAY_SHOTS)"
  fi

  # Started again: the shop shows the same money and the kind bought.
  start_gui
  if wait_title; then
    press_logical 480 408
    sleep 4
    # The kind's cell (a price card before buying, the kind's own card
    # after: their outlines) and the money's digits, against the pictures of
    # the first run; the best of three pictures, in case a fish swims by.
    local cell_same=1 cell_before=1 money_same=1 money_before=1 shot_n
    for shot_n in 1 2 3; do
      play_shot "10-shop-after-restart-$shot_n"
      cell_same=$(min_of "$cell_same" "$(crop_rmse 08-shop-bought "10-shop-after-restart-$shot_n" 30 470 90 50 edges)")
      cell_before=$(min_of "$cell_before" "$(crop_rmse 07-shop "10-shop-after-restart-$shot_n" 30 470 90 50 edges)")
      money_same=$(min_of "$money_same" "$(crop_rmse 08-shop-bought "10-shop-after-restart-$shot_n" 405 20 135 42 light)")
      money_before=$(min_of "$money_before" "$(crop_rmse 07-shop "10-shop-after-restart-$shot_n" 405 20 135 42 light)")
      sleep 1
    done
    if awk -v s="$cell_same" -v b="$cell_before" -v m="$money_same" -v mb="$money_before" \
         'BEGIN {exit !(s < 0.15 && b > s + 0.08 && m < 0.12 && mb > m + 0.1)}'; then
      pass "play-through: started again, the shop shows the money and the kind as saved (RMSE against the shop after buying / before buying: cell $cell_same / $cell_before, money's digits $money_same / $money_before)"
    else
      fail "play-through: started again, the shop does not show what was saved (RMSE against after / before buying: cell $cell_same / $cell_before, money's digits $money_same / $money_before; see $PLAY_SHOTS)"
    fi
  else
    fail "play-through: no title on the start after the purchase (see $WORK/gui)"
  fi
  kill "$GUI_PID" 2>/dev/null
  wineserver -k >/dev/null 2>&1
}
gui_play_through

# --- 5. the installer ------------------------------------------------------------------------
# check_installed_entries INSTALL_DIR START_MENU_LINK: what Windows shows of
# the installed game: the uninstall entry's icon, publisher, version and size;
# the Start-menu entry: a shell link to zev2.exe in the program's folder with
# zev2.exe's own icon; and the desktop entry Wine's menu builder made of that
# link (in $XDG_DATA_HOME), with the icon it took out of zev2.exe at every size.
check_installed_entries() {
  local inst=$1 link=$2 key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\zev2' values report
  values=$(wine_run reg query "$key" 2>/dev/null | tr -d '\r')
  if report=$(python3 - "$values" "$ZEV2_VERSION" "$(du -sk "$inst" | cut -f1)" 2>&1 <<'EOF'
import re, sys
sys.excepthook = lambda kind, error, trace: print(f"{kind.__name__}: {error}")
values = dict((m[0], m[2].strip()) for m in re.findall(r"^\s+(\w+)\s+(REG_\w+)\s+(.*)$", sys.argv[1], re.M))
version, size_kb = sys.argv[2], int(sys.argv[3])
assert values.get("DisplayIcon", "").lower().endswith("\\zev2\\zev2.exe,0"), f"DisplayIcon {values.get('DisplayIcon')}"
assert values.get("Publisher") == "zev2", f"Publisher {values.get('Publisher')}"
assert values.get("DisplayVersion") == version, f"DisplayVersion {values.get('DisplayVersion')}"
estimated = int(values.get("EstimatedSize", "0"), 0)
assert abs(estimated - size_kb) <= size_kb // 10, f"EstimatedSize {estimated} KiB, the folder holds {size_kb} KiB"
print(f"DisplayIcon {values['DisplayIcon']}, Publisher zev2, DisplayVersion {version}, EstimatedSize {estimated} KiB")
EOF
  ); then
    pass "uninstall entry: $report"
  else
    fail "uninstall entry: $report"
  fi
  # The shell link's target and icon, read from its own string data.
  if report=$(python3 - "$link" 2>&1 <<'EOF'
import struct, sys
sys.excepthook = lambda kind, error, trace: print(f"{kind.__name__}: {error}")
data = open(sys.argv[1], "rb").read()
assert struct.unpack_from("<I", data, 0)[0] == 0x4C, "not a shell link"
flags = struct.unpack_from("<I", data, 20)[0]
at = 0x4C
if flags & 0x01:                        # the target's item id list
    at += 2 + struct.unpack_from("<H", data, at)[0]
if flags & 0x02:                        # link info: the target's local path
    size = struct.unpack_from("<I", data, at)[0]
    info = data[at:at + size]
    local = struct.unpack_from("<I", info, 16)[0]
    target = info[local:info.index(b"\0", local)].decode("cp1252")
    at += size
else:
    target = ""
unicode = bool(flags & 0x80)
strings = {}
for bit, name in ((0x04, "name"), (0x08, "relative path"), (0x10, "working folder"), (0x20, "arguments"), (0x40, "icon")):
    if flags & bit:
        count = struct.unpack_from("<H", data, at)[0]
        width = 2 if unicode else 1
        raw = data[at + 2:at + 2 + count * width]
        strings[name] = raw.decode("utf-16-le" if unicode else "cp1252").rstrip("\0")
        at += 2 + count * width
assert target.lower().endswith("\\zev2\\zev2.exe"), f"target {target!r}"
assert strings.get("icon", "").lower().endswith("\\zev2\\zev2.exe"), f"icon {strings.get('icon')!r}"
assert strings.get("working folder", "").lower().endswith("\\zev2"), f"working folder {strings.get('working folder')!r}"
print(f"{target}, icon {strings['icon']}, started in {strings['working folder']}")
EOF
  ); then
    pass "Start-menu entry zev2.lnk: $report"
  else
    fail "Start-menu entry zev2.lnk: $report"
  fi
  local desktop="$XDG_DATA_HOME/applications/wine/Programs/zev2.desktop" icon size sizes="" file
  for _ in $(seq 30); do [ -f "$desktop" ] && break; sleep 1; done
  icon=$(sed -n 's/^Icon=//p' "$desktop" 2>/dev/null)
  for size in 16 24 32 48 64 256; do
    file="$XDG_DATA_HOME/icons/hicolor/${size}x${size}/apps/$icon.png"
    if [ -n "$icon" ] && [ -f "$file" ] &&
       [ "$(compare -metric AE "$file" "$LINUX_BUILD/icons/icon-$size.png" null: 2>&1)" = 0 ]; then
      sizes+="$size "
    fi
  done
  if [ "$sizes" = "16 24 32 48 64 256 " ]; then
    pass "Start-menu entry as Wine's menu shows it: $(basename "$desktop") with the program's icon at ${sizes% }"
  else
    fail "Start-menu entry in Wine's menu: ${icon:-no desktop entry or icon} (the program's icon found at: ${sizes:-no size}; see $XDG_DATA_HOME)"
  fi
}

# In a copy of the Wine prefix (the shared one stays clean): a silent install
# into Program Files, the installed zev2.exe started and quit with "する" so
# that it saves in the per-user folder %LOCALAPPDATA%\zev2 (filled from the
# installed defaults), then a silent uninstall that removes the program and
# leaves that folder.
test_installer() {
  local setup="${ZIP%.zip}-setup.exe" shared_prefix=$WINEPREFIX inst local_dir start_menu key saved
  local uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\zev2'
  # Wine's menu builder turns Start-menu links into desktop entries: here,
  # not in the user's own menus.
  local -x XDG_DATA_HOME="$WORK/xdg"
  rm -rf "$XDG_DATA_HOME"
  [ -f "$setup" ] || { fail "installer: no $(basename "$setup")"; return; }
  export WINEPREFIX="$WORK/install-prefix"
  rm -rf "$WINEPREFIX"
  cp -a "$shared_prefix" "$WINEPREFIX"
  inst="$WINEPREFIX/drive_c/Program Files/zev2"
  start_menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/zev2.lnk"
  wine_run "$setup" /S >"$WORK/install.log" 2>&1
  key=$(wine_run reg query "$uninstall_key" /v QuietUninstallString 2>/dev/null | tr -d '\r' | grep -a QuietUninstallString)
  if [ -f "$inst/zev2.exe" ] && [ -f "$inst/uninstall.exe" ] && [ -f "$inst/installed.txt" ] &&
     [ -d "$inst/defaults/system" ] && [ ! -e "$inst/system" ] && [ -f "$start_menu" ] && [ -n "$key" ]; then
    pass "installer /S: Program Files\\zev2 with uninstall.exe and defaults\\, a Start-menu entry, the uninstall entry"
  else
    fail "installer /S: program folder, Start-menu entry or uninstall entry missing (log: $WORK/install.log)"
    ls "$inst" 2>&1 | head -n 20
  fi
  check_installed_entries "$inst" "$start_menu"

  GUI=$inst
  start_gui
  if wait_title; then
    cp "$WORK/gui/screen.png" "$WORK/gui/installed-title.png"
    click_logical 940 10
    sleep 3
    click_logical 380 300
    for _ in $(seq 30); do kill -0 "$GUI_PID" 2>/dev/null || break; sleep 1; done
  fi
  kill "$GUI_PID" 2>/dev/null
  local_dir=$(find "$WINEPREFIX/drive_c/users" -mindepth 4 -maxdepth 4 -type d -path '*/AppData/Local/zev2' | head -n 1)
  if [ -n "$local_dir" ] && [ -f "$local_dir/.zev2-defaults" ] && [ -f "$local_dir/system/plox_sys/sys.txt" ] &&
     [ "$(stat -c %s "$local_dir/system/save_zev2.dat" 2>/dev/null)" = 281400 ] && [ ! -e "$inst/system" ]; then
    pass "installed zev2.exe ($shown) plays in AppData\\Local\\zev2: filled from defaults\\ ($(find "$local_dir" -type f | wc -l) files), its save written there"
  else
    fail "installed zev2.exe: no per-user folder with its save (${local_dir:-no AppData\\Local\\zev2}; see $WORK/gui)"
  fi

  saved=$(cd "$local_dir" 2>/dev/null && md5sum system/save_zev2.dat)
  wine_run "$inst/uninstall.exe" /S >>"$WORK/install.log" 2>&1
  # The uninstaller runs on from a copy of itself: wait for it to end.
  timeout 120 wineserver -w
  key=$(wine_run reg query "$uninstall_key" 2>/dev/null | tr -d '\r' | grep -a -c UninstallString)
  if [ ! -e "$inst" ] && [ ! -e "$start_menu" ] && [ "$key" = 0 ] && [ -n "$saved" ] &&
     [ "$(cd "$local_dir" && md5sum system/save_zev2.dat)" = "$saved" ]; then
    pass "uninstall.exe /S: program folder, Start-menu entry and uninstall entry gone, the player's folder and save kept"
  else
    fail "uninstall.exe /S: left $(ls -A "$inst" 2>/dev/null | head -n 5 | tr '\n' ' ')(start menu: $([ -e "$start_menu" ] && echo kept || echo gone), uninstall entries: $key, save: ${saved:-none})"
  fi
  wineserver -k >/dev/null 2>&1
  rm -rf "$WINEPREFIX"
  export WINEPREFIX=$shared_prefix
}
test_installer

finish
