#!/usr/bin/env bash
# Builds the Windows game on this Debian machine and makes the portable zip
#   build-windows/zev2-<version>-windows-x64.zip
# and the installer of the same files
#   build-windows/zev2-<version>-windows-x64-setup.exe
# (packaging/windows/zev2.nsi: a 64-bit NSIS installer into Program Files,
# the game then playing in %LOCALAPPDATA%\zev2). The zip holds one folder: zev2.exe and zev2-check.exe with the DLLs they load,
# the default content (questions, bgm, img, system), the Japanese font the
# game falls back to when Windows has no Meiryo (fonts/), and the licences of
# the font and the libraries (licenses/). Unzipped anywhere, zev2.exe plays.
#
# Steps: installs what is missing (Linux build deps, MinGW-w64, the
# font), cross-builds the libraries (scripts/windows-deps.sh, cached outside
# the checkout), generates the default content with the Linux build (the
# content_pack target in build/), then cross-builds the same CMake project
# into build-windows/ with cmake/mingw-w64-x86_64.cmake.
#
# Environment: ZEV2_LINUX_BUILD (Linux build folder, default build),
# ZEV2_WINDOWS_BUILD (default build-windows), ZEV2_JOBS (default 2),
# ZEV2_WINDOWS_TARGETS (extra targets to build, e.g. the tests' `all`),
# ZEV2_WINDOWS_CACHE (see windows-deps.sh).
# The last line of standard output is the zip's path.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
JOBS=${ZEV2_JOBS:-2}
LINUX_BUILD=${ZEV2_LINUX_BUILD:-build}
WIN_BUILD=${ZEV2_WINDOWS_BUILD:-build-windows}
TRIPLE=x86_64-w64-mingw32
case "$LINUX_BUILD" in /*) ;; *) LINUX_BUILD="$ROOT/$LINUX_BUILD" ;; esac
case "$WIN_BUILD" in /*) ;; *) WIN_BUILD="$ROOT/$WIN_BUILD" ;; esac

say() { echo "package-windows: $*" >&2; }

# --- what the packaging itself needs -----------------------------------------
need=(python3 unzip fonts-noto-cjk ccache nsis)
scripts/install-deps.sh "${need[@]}" >&2
. scripts/ccache.bash

# --- the libraries --------------------------------------------------------------
PREFIX=$(scripts/windows-deps.sh | tail -n 1)
[ -f "$PREFIX/.complete" ] || { say "windows-deps.sh gave no prefix"; exit 1; }
say "libraries: $PREFIX"

# --- the default content, generated on the Linux side ------------------------------
# Configured as scripts/build.sh configures it, so that nothing there is rebuilt.
cmake -S . -B "$LINUX_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${ccache_args[@]}" >/dev/null
cmake --build "$LINUX_BUILD" -j "$JOBS" --target content_pack >&2
CONTENT="$LINUX_BUILD/default_content"
for d in questions bgm img system; do
  [ -d "$CONTENT/$d" ] || { say "the default content has no $d/ ($CONTENT)"; exit 1; }
done
# The programs' icon (resource 101 of zev2.exe and zev2-check.exe, and the
# installer's), drawn by the same generator.
ICON="$LINUX_BUILD/icons/zev2.ico"
[ -f "$ICON" ] || { say "the content generator made no $ICON"; exit 1; }

# --- the Windows build ---------------------------------------------------------------
cmake -S . -B "$WIN_BUILD" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" \
  -DZEV2_WINDOWS_DEPS="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_BUILD_TYPE=Release \
  -DZEV2_CONTENT_DIR="$CONTENT" -DZEV2_ICON_FILE="$ICON" "${ccache_args[@]}" >/dev/null
# shellcheck disable=SC2086
cmake --build "$WIN_BUILD" -j "$JOBS" --target zev2 zev2-check ${ZEV2_WINDOWS_TARGETS:-} >&2

VERSION=$(sed -n 's/^set(ZEV2_VERSION "\([^"]*\)").*/\1/p' packaging/CMakeLists.txt)
[ -n "$VERSION" ] || { say "no ZEV2_VERSION in packaging/CMakeLists.txt"; exit 1; }
NAME="zev2-$VERSION-windows-x64"
STAGE="$WIN_BUILD/package/$NAME"
rm -rf "$WIN_BUILD/package"
mkdir -p "$STAGE/fonts" "$STAGE/licenses"

# Programs and DLLs.
for exe in zev2.exe zev2-check.exe; do
  f=$(find "$WIN_BUILD" -path "$WIN_BUILD/package" -prune -o -name "$exe" -type f -print | head -n 1)
  [ -n "$f" ] || { say "no $exe in $WIN_BUILD"; exit 1; }
  cp "$f" "$STAGE/"
done
cp "$PREFIX"/bin/*.dll "$STAGE/"
$TRIPLE-strip --strip-unneeded "$STAGE"/*.exe "$STAGE"/*.dll

# Content.
cp -r "$CONTENT"/. "$STAGE/"

# --- the touch library: system/plox_sys/pointgate.dll, exporting pgpint alone ---
touch_library() {
  local dll="$WIN_BUILD/system/plox_sys/pointgate.dll" exports
  [ -f "$dll" ] || { say "no $dll (the pointgate target)"; return 1; }
  mkdir -p "$STAGE/system/plox_sys"
  cp "$dll" "$STAGE/system/plox_sys/"
  $TRIPLE-strip --strip-unneeded "$STAGE/system/plox_sys/pointgate.dll"
  # The export table's name list: "[Ordinal/Name Pointer] Table" rows "[   0] name".
  exports=$($TRIPLE-objdump -p "$STAGE/system/plox_sys/pointgate.dll" |
    sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/s/^\s*\[ *[0-9]*\] //p' | tr '\n' ' ')
  [ "$exports" = "pgpint " ] || { say "pointgate.dll exports \"$exports\", not pgpint alone"; return 1; }
}
touch_library || exit 1

# The font beside the program (face 0 of each collection is the Japanese one).
NOTO=/usr/share/fonts/opentype/noto
cp "$NOTO/NotoSansCJK-Bold.ttc" "$NOTO/NotoSansCJK-Regular.ttc" "$STAGE/fonts/"
cp /usr/share/doc/fonts-noto-cjk/copyright "$STAGE/fonts/LICENSE-NotoSansCJK.txt"

# Licences of the libraries, as their Debian source packages state them.
cp -r "$PREFIX/share/licenses/." "$STAGE/licenses/"
rm -rf "$STAGE/licenses/googletest"   # only the tests link it
mkdir -p "$STAGE/licenses/mingw-w64-runtime"
for f in /usr/share/doc/mingw-w64-common/copyright /usr/share/doc/gcc-mingw-w64-base/copyright; do
  [ -f "$f" ] && cp "$f" "$STAGE/licenses/mingw-w64-runtime/$(basename "$(dirname "$f")").txt"
done

# Every DLL a program or DLL imports is either Windows' own or in the folder.
system_dll() {
  case "${1,,}" in
    kernel32.dll|user32.dll|gdi32.dll|advapi32.dll|shell32.dll|ole32.dll|oleaut32.dll|\
    msvcrt.dll|winmm.dll|imm32.dll|version.dll|setupapi.dll|shlwapi.dll|comdlg32.dll|\
    ws2_32.dll|bcrypt.dll|secur32.dll|dwmapi.dll|dinput8.dll|xinput1_4.dll|hid.dll|\
    cfgmgr32.dll|uuid.dll|d3d9.dll|d3d11.dll|dxgi.dll|opengl32.dll|avrt.dll|psapi.dll|\
    comctl32.dll|mfplat.dll) return 0 ;;
    api-ms-win-*) return 0 ;;
  esac
  return 1
}
bad=0
for f in "$STAGE"/*.exe "$STAGE"/*.dll "$STAGE"/system/plox_sys/*.dll; do
  while read -r dll; do
    if ! system_dll "$dll" && [ ! -f "$STAGE/$dll" ]; then
      say "$(basename "$f") needs $dll, which is neither Windows' own nor in the package"; bad=1
    fi
  done < <($TRIPLE-objdump -p "$f" | sed -n 's/^\s*DLL Name: //p')
done
[ "$bad" = 0 ] || exit 1

ZIP="$WIN_BUILD/$NAME.zip"
rm -f "$ZIP"
# Python's zipfile marks non-ASCII names as UTF-8 (flag bit 11), which
# Windows' own unzip honours; Info-ZIP's zip would store them unmarked.
python3 - "$WIN_BUILD/package" "$NAME" "$ZIP" <<'PY'
import os, sys, zipfile
base, name, out = sys.argv[1:]
with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
    for folder, dirs, files in os.walk(os.path.join(base, name)):
        dirs.sort()
        rel = os.path.relpath(folder, base)
        z.write(folder, rel)
        for f in sorted(files):
            z.write(os.path.join(folder, f), os.path.join(rel, f))
PY
say "$(du -h "$ZIP" | cut -f1) $ZIP"

# --- the installer ---------------------------------------------------------------------
# make_installer: the same folder as a 64-bit NSIS installer (packaging/windows/zev2.nsi),
# the top folder's files listed by name for the uninstaller.
make_installer() {
  local setup="$WIN_BUILD/$NAME-setup.exe" list="$WIN_BUILD/installer/program-files.nsh" f
  rm -rf "$WIN_BUILD/installer" "$setup"
  mkdir -p "$WIN_BUILD/installer"
  for f in "$STAGE"/*; do
    [ -f "$f" ] && printf 'Delete "$INSTDIR\\%s"\n' "$(basename "$f")"
  done >"$list"
  makensis -V2 -NOCD -DVERSION="$VERSION" -DSTAGE="$STAGE" -DPROGRAM_FILES="$list" -DICON="$ICON" -DOUTFILE="$setup" \
    packaging/windows/zev2.nsi >&2 || { say "makensis failed"; return 1; }
  say "$(du -h "$setup" | cut -f1) $setup"
}
make_installer

echo "$ZIP"
