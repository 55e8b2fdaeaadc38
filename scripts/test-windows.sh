#!/usr/bin/env bash
# Tests the Windows build under Wine (64-bit) in a virtual X display:
#   1. the unit tests (GoogleTest executables of build-windows/),
#   2. zev2-check.exe on the default content, against the Linux report,
#   3. zev2-drive.exe through a dive to its result and through practice with
#      Japanese-named question files in code page 932 and in UTF-8, against
#      the Linux driver's dumps of the same scripts,
#   4. zev2.exe itself from the unzipped package: the title shows, compared
#      with the Linux driver's picture of the title; it quits through its
#      close button and "する", saving, and starts again from that save,
#   5. the installer: silent install, the installed game plays and saves in
#      the per-user folder, silent uninstall keeps that folder.
# It builds first (scripts/package-windows.sh: cached libraries, Linux
# content, the cross build, the zip). Exits non-zero on any failure; the last
# line says "N passed, N failed".
#
# Environment: ZEV2_WINE_PREFIX (default ~/.cache/zev2/wineprefix-<version>: made
# once with wineboot, reused), ZEV2_LINUX_BUILD, ZEV2_WINDOWS_BUILD, ZEV2_JOBS.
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

# --- 5. the installer ------------------------------------------------------------------------
# In a copy of the Wine prefix (the shared one stays clean): a silent install
# into Program Files, the installed zev2.exe started and quit with "する" so
# that it saves in the per-user folder %LOCALAPPDATA%\zev2 (filled from the
# installed defaults), then a silent uninstall that removes the program and
# leaves that folder.
test_installer() {
  local setup="${ZIP%.zip}-setup.exe" shared_prefix=$WINEPREFIX inst local_dir start_menu key saved
  local uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\zev2'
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

  GUI=$inst
  start_gui
  if wait_title; then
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
