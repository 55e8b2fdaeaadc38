#!/usr/bin/env bash
# Cross-builds the libraries the Windows build of zev2 needs, from Debian's
# own source packages, with MinGW-w64 (cmake/mingw-w64-x86_64.cmake):
#
#   SDL2, SDL2_image (stb backend: PNG and JPEG without libpng/libjpeg; GIF
#   built in; WebP with libwebp linked in),
#   SDL2_ttf (with FreeType and HarfBuzz linked in), SDL2_mixer (WAV, and the
#   bundled stb_vorbis, dr_mp3, dr_flac for OGG, MP3, FLAC): DLLs;
#   FFmpeg's avcodec, avformat, avutil, swscale, swresample (DLLs, only the
#   decoders, demuxers and parsers the game plays; see FFMPEG_* below);
#   GoogleTest (static);
#   the deck readers' SQLite, libzip (zlib linked in) and zstd (DLLs).
#
# The prefix is cached outside the checkout:
#   ${ZEV2_WINDOWS_CACHE:-$HOME/.cache/zev2/windows-deps}/<key>
# where <key> hashes the source package versions, this script and the
# toolchain file, so a second run only checks and prints the prefix. The
# build happens in a temporary prefix that is moved into place only when
# everything built; an interrupted or failed run leaves no half cache behind,
# and the next run with the same key keeps the libraries it finished.
#
# Usage: scripts/windows-deps.sh [--print-prefix]
#   The last line of standard output is the prefix path.
#   --print-prefix: print the prefix if it is already built and exit
#                   (exit status 1 when it is not built yet).
# Environment: ZEV2_WINDOWS_CACHE (cache folder), ZEV2_JOBS (parallel jobs, 2).
#
# Needs root (or sudo) once, to install the build tools and to enable deb-src
# for the machine's own Debian archive.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
SELF="$ROOT/scripts/windows-deps.sh"
TOOLCHAIN="$ROOT/cmake/mingw-w64-x86_64.cmake"
CACHE=${ZEV2_WINDOWS_CACHE:-$HOME/.cache/zev2/windows-deps}
JOBS=${ZEV2_JOBS:-2}
TRIPLE=x86_64-w64-mingw32

SOURCE_PACKAGES=(libsdl2 freetype harfbuzz libwebp libsdl2-ttf libsdl2-image libsdl2-mixer googletest ffmpeg
                 zlib libzip libzstd sqlite3)

# FFmpeg: what the theater (.mp3 .wav .wma .mp4 .avi .flv .ogv .wmv, and
# .ogg .m4a .flac .opus .aac .webm .mkv .mov .m4v) and the sounds SDL_mixer
# does not read itself need; the README lists the same.
FFMPEG_DEMUXERS=(mp3 wav asf mov avi flv ogg matroska flac aac)
FFMPEG_DECODERS=(
  mp3 mp3float mp2 mp2float                      # MPEG audio
  aac aac_latm                                   # MP4/FLV audio
  wmav1 wmav2 wmapro wmavoice                    # WMA
  vorbis opus flac theora                        # Ogg
  pcm_u8 pcm_s16le pcm_s16be pcm_s24le pcm_s32le pcm_f32le pcm_f64le pcm_alaw pcm_mulaw
  adpcm_ms adpcm_ima_wav adpcm_swf gsm_ms nellymoser
  h264 hevc mpeg4 h263 flv vp6f vp6a             # MP4, AVI, FLV video
  msmpeg4v1 msmpeg4v2 msmpeg4v3 mjpeg            # AVI video
  wmv1 wmv2 wmv3 vc1                             # WMV
  vp8 vp9 ac3 eac3                               # WebM and Matroska, MOV audio
)
FFMPEG_PARSERS=(mpegaudio aac aac_latm h264 hevc mpeg4video h263 mjpeg vc1 vorbis opus flac vp8 vp9 ac3)
FFMPEG_PROTOCOLS=(file)

PRINT_ONLY=0
case "${1:-}" in
  --print-prefix) PRINT_ONLY=1 ;;
  "") ;;
  *) echo "usage: $0 [--print-prefix]" >&2; exit 2 ;;
esac

say() { echo "windows-deps: $*" >&2; }
as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }

# --- build tools -----------------------------------------------------------
TOOLS=(ca-certificates dpkg-dev cmake ninja-build make pkg-config nasm python3 ccache tcl
       gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-win32
       binutils-mingw-w64-x86-64
       mingw-w64-x86-64-dev)
APT_UPDATED=0
apt_update_once() {
  if [ "$APT_UPDATED" = 0 ]; then as_root apt-get update -qq >&2; APT_UPDATED=1; fi
}
install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
  done
  if [ "${#missing[@]}" -gt 0 ]; then
    say "installing ${missing[*]}"
    apt_update_once
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
      "${missing[@]}" >&2
  fi
}

# --- deb-src for the machine's own archive ----------------------------------
# Copies each "deb" entry of this release (one-line .list files and deb822
# .sources files alike) as a "deb-src" entry into one file of our own.
enable_deb_src() {
  local codename
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  [ -n "$codename" ] || { say "no VERSION_CODENAME in /etc/os-release"; exit 1; }
  local lists=() sources=() f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do [ -f "$f" ] && lists+=("$f"); done
  for f in /etc/apt/sources.list.d/*.sources; do [ -f "$f" ] && sources+=("$f"); done
  local one_line="" deb822=""
  if [ "${#lists[@]}" -gt 0 ]; then
    # deb [options] URI SUITE COMPONENTS...
    one_line=$(awk -v cn="$codename" '
      $1 == "deb" {
        i = 2; if ($2 ~ /^\[/) { while (i <= NF && $i !~ /\]$/) i++; i++ }
        suite = $(i + 1)
        if (suite == cn || index(suite, cn "-") == 1) { $1 = "deb-src"; print }
      }' "${lists[@]}" | sort -u)
  fi
  if [ "${#sources[@]}" -gt 0 ]; then
    deb822=$(awk -v cn="$codename" '
      function flush() {
        if (n > 0 && types ~ /(^|[ \t])deb([ \t]|$)/ && enabled !~ /^[ \t]*no/ && suites_ok) {
          print "Types: deb-src"
          for (k = 1; k <= n; k++) if (lines[k] !~ /^Types:/ && lines[k] !~ /^#/) print lines[k]
          print ""
        }
        n = 0; types = ""; enabled = ""; suites_ok = 0
      }
      /^[ \t]*$/ { flush(); next }
      {
        lines[++n] = $0
        if ($1 == "Types:") { types = $0; sub(/^Types:/, "", types) }
        if ($1 == "Enabled:") { enabled = $2 }
        if ($1 == "Suites:") {
          for (k = 2; k <= NF; k++) if ($k == cn || index($k, cn "-") == 1) suites_ok = 1
        }
      }
      END { flush() }' "${sources[@]}")
  fi
  if [ -z "$one_line$deb822" ]; then
    say "found no Debian '$codename' archive in /etc/apt to take sources from"; exit 1
  fi
  say "enabling deb-src for the '$codename' archive"
  if [ -n "$one_line" ]; then
    printf '# Written by zev2 scripts/windows-deps.sh\n%s\n' "$one_line" |
      as_root tee /etc/apt/sources.list.d/zev2-deb-src.list >/dev/null
  fi
  if [ -n "$deb822" ]; then
    printf '# Written by zev2 scripts/windows-deps.sh\n%s\n' "$deb822" |
      as_root tee /etc/apt/sources.list.d/zev2-deb-src.sources >/dev/null
  fi
  APT_UPDATED=0
  apt_update_once
}

# Unpacks one version of a source package into the sources cache; fails
# when the archive no longer serves its files (a security update's source is
# sometimes listed but missing from the mirror).
unpack_source() {
  local p=$1 v=$2
  local dir="$CACHE/sources/${p}_${v//:/%}"
  [ -f "$dir/.unpacked" ] && return 0
  rm -rf "$dir"; mkdir -p "$dir"
  say "fetching $p $v"
  if (cd "$dir" && apt-get source -qq --download-only --only-source "$p=$v" >/dev/null 2>&1 &&
        dpkg-source -x ./*.dsc src >/dev/null 2>&1); then
    touch "$dir/.unpacked"; return 0
  fi
  rm -rf "$dir"; return 1
}

# The highest version apt knows of a source package whose files can be
# fetched (what the build takes, and what the cache key names).
source_version() {
  local versions=() v i j t
  for v in $(apt-cache showsrc --only-source "$1" 2>/dev/null | awk '/^Version:/ {print $2}' | sort -u); do
    versions+=("$v")
  done
  for ((i = 0; i < ${#versions[@]}; i++)); do
    for ((j = i + 1; j < ${#versions[@]}; j++)); do
      if dpkg --compare-versions "${versions[j]}" gt "${versions[i]}"; then
        t=${versions[i]}; versions[i]=${versions[j]}; versions[j]=$t
      fi
    done
  done
  for v in "${versions[@]}"; do
    if unpack_source "$1" "$v"; then echo "$v"; return; fi
    say "$1 $v is listed but cannot be fetched; trying the version before"
  done
}

install_missing "${TOOLS[@]}"
if [ -z "$(source_version libsdl2)" ]; then enable_deb_src; fi

declare -A VERSION
KEY_TEXT=""
for p in "${SOURCE_PACKAGES[@]}"; do
  VERSION[$p]=$(source_version "$p")
  [ -n "${VERSION[$p]}" ] || { say "apt knows no source package $p"; exit 1; }
  KEY_TEXT+="$p ${VERSION[$p]}"$'\n'
done
KEY_TEXT+="$(sha256sum "$SELF" "$TOOLCHAIN" | cut -d' ' -f1)"$'\n'
KEY_TEXT+="$($TRIPLE-gcc-posix -dumpfullversion 2>/dev/null || true)"$'\n'
KEY=$(printf '%s' "$KEY_TEXT" | sha256sum | cut -c1-16)
PREFIX="$CACHE/$KEY"

if [ -f "$PREFIX/.complete" ]; then
  echo "$PREFIX"; exit 0
fi
if [ "$PRINT_ONLY" = 1 ]; then
  say "not built yet: $PREFIX"; exit 1
fi

mkdir -p "$CACHE"
# One build per cache at a time; a second caller waits and then finds it done.
exec 9>"$CACHE/.lock"
flock 9
if [ -f "$PREFIX/.complete" ]; then echo "$PREFIX"; exit 0; fi

STAGE="$CACHE/.building-$KEY"
WORK=$(mktemp -d "$CACHE/.work-$KEY.XXXXXX")
# A run that failed (a download, a step) leaves its stage and the steps it
# finished; the next run with the same key goes on from there.
mkdir -p "$STAGE" "$WORK/logs"
cleanup() { rm -rf "$WORK"; }
trap cleanup EXIT

if command -v ccache >/dev/null; then
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
fi
export PKG_CONFIG_LIBDIR="$STAGE/lib/pkgconfig" PKG_CONFIG_PATH=""

# Unpacked (patched) sources, kept per version beside the prefixes.
fetch() {
  local p=$1 v=${VERSION[$1]}
  unpack_source "$p" "$v" || { say "could not fetch the source of $p $v"; exit 1; }
  SRC="$CACHE/sources/${p}_${v//:/%}/src"
}

# Runs a build step with its output in logs/<name>.log; prints the tail on failure.
step() {
  local name=$1; shift
  local log="$WORK/logs/$name.log"
  if [ -f "$STAGE/.step-$name" ]; then say "$name built by an earlier run"; return 0; fi
  say "building $name (log: $log)"
  local t0=$SECONDS
  if ! "$@" >>"$log" 2>&1; then
    say "$name FAILED; last lines of $log:"
    tail -n 40 "$log" >&2
    cp -r "$WORK/logs" "$CACHE/failed-logs-$KEY" 2>/dev/null || true
    say "logs kept in $CACHE/failed-logs-$KEY"
    exit 1
  fi
  say "$name done in $((SECONDS - t0)) s"
  touch "$STAGE/.step-$name"
}

cmake_build() {
  local name=$1 src=$2; shift 2
  local b="$WORK/build-$name"
  cmake -S "$src" -B "$b" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
    -DZEV2_WINDOWS_DEPS="$STAGE" -DCMAKE_INSTALL_PREFIX="$STAGE" -DCMAKE_BUILD_TYPE=Release \
    "$@" &&
  cmake --build "$b" -j "$JOBS" &&
  cmake --install "$b"
}

licence() {   # licence <name> <files...>: copies into share/licenses/<name>/
  mkdir -p "$STAGE/share/licenses/$1"
  local name=$1; shift
  cp "$@" "$STAGE/share/licenses/$name/"
}

# --- SDL2 ---------------------------------------------------------------------
fetch libsdl2
step SDL2 cmake_build SDL2 "$SRC" -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF
licence SDL2 "$SRC/LICENSE.txt" "$SRC/debian/copyright"

# --- FreeType and HarfBuzz (static, linked into SDL2_ttf.dll) -----------------
fetch freetype
step freetype cmake_build freetype "$SRC" -DBUILD_SHARED_LIBS=OFF \
  -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
licence freetype "$SRC/LICENSE.TXT" "$SRC/docs/FTL.TXT" "$SRC/debian/copyright"

fetch harfbuzz
# Without pthreads HarfBuzz takes Windows' own locks (no libwinpthread).
step harfbuzz cmake_build harfbuzz "$SRC" -DBUILD_SHARED_LIBS=OFF -DHB_HAVE_FREETYPE=ON \
  -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF -DCMAKE_DISABLE_FIND_PACKAGE_Threads=ON
licence harfbuzz "$SRC/COPYING" "$SRC/debian/copyright"

# --- libwebp (static, linked into SDL2_image.dll) -------------------------------
fetch libwebp
# Without threads: its pthreads would bring libwinpthread's DLL along.
step libwebp cmake_build libwebp "$SRC" -DBUILD_SHARED_LIBS=OFF -DWEBP_USE_THREAD=OFF \
  -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF -DWEBP_BUILD_DWEBP=OFF -DWEBP_BUILD_GIF2WEBP=OFF \
  -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_WEBPMUX=OFF \
  -DWEBP_BUILD_EXTRAS=OFF -DWEBP_BUILD_LIBWEBPMUX=OFF
licence libwebp "$SRC/COPYING" "$SRC/PATENTS" "$SRC/debian/copyright"

# --- SDL2_ttf -------------------------------------------------------------------
fetch libsdl2-ttf
# HarfBuzz is C++: the C library's link takes libstdc++ (static) too.
step SDL2_ttf cmake_build SDL2_ttf "$SRC" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON \
  -DSDL2TTF_SAMPLES=OFF -DCMAKE_C_STANDARD_LIBRARIES="-lstdc++"
licence SDL2_ttf "$SRC/LICENSE.txt" "$SRC/debian/copyright"

# --- SDL2_image -------------------------------------------------------------------
fetch libsdl2-image
step SDL2_image cmake_build SDL2_image "$SRC" -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_BACKEND_WIC=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=ON -DSDL2IMAGE_WEBP_SHARED=OFF \
  -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF
# The installed config asks for libjpeg, libpng and libwebp whenever JPEG, PNG
# and WebP are on, although they are built into the DLL: ask for none.
step SDL2_image-config sed -i \
  -e 's/^if(SDL2IMAGE_JPG AND NOT SDL2IMAGE_VENDORED/if(FALSE AND SDL2IMAGE_JPG AND NOT SDL2IMAGE_VENDORED/' \
  -e 's/^if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_VENDORED/if(FALSE AND SDL2IMAGE_PNG AND NOT SDL2IMAGE_VENDORED/' \
  -e 's/^if(SDL2IMAGE_WEBP AND NOT SDL2IMAGE_VENDORED/if(FALSE AND SDL2IMAGE_WEBP AND NOT SDL2IMAGE_VENDORED/' \
  "$STAGE"/lib/cmake/SDL2_image/*onfig.cmake
licence SDL2_image "$SRC/LICENSE.txt" "$SRC/debian/copyright"

# --- SDL2_mixer -------------------------------------------------------------------
fetch libsdl2-mixer
step SDL2_mixer cmake_build SDL2_mixer "$SRC" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=ON \
  -DSDL2MIXER_FLAC=ON -DSDL2MIXER_FLAC_LIBFLAC=OFF -DSDL2MIXER_FLAC_DRFLAC=ON \
  -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF
licence SDL2_mixer "$SRC/LICENSE.txt" "$SRC/debian/copyright"

# --- GoogleTest (static, for the unit tests) -----------------------------------
fetch googletest
step googletest cmake_build googletest "$SRC" -DBUILD_SHARED_LIBS=OFF -DBUILD_GMOCK=ON \
  -Dgtest_disable_pthreads=ON
licence googletest "$SRC/LICENSE" "$SRC/debian/copyright"

# --- FFmpeg -----------------------------------------------------------------------
fetch ffmpeg
join() { local IFS=,; echo "$*"; }
# FFmpeg is C and has its own Windows threads: the win32 compiler, whose
# libraries never pull in libwinpthread (the posix one gives avutil
# clock_gettime from it, and with that the DLL).
CC_FFMPEG="$TRIPLE-gcc-win32"
ffmpeg_build() {
  local b="$WORK/build-ffmpeg"
  mkdir -p "$b" && cd "$b" &&
  "$SRC/configure" --prefix="$STAGE" \
    --enable-cross-compile --target-os=mingw32 --arch=x86_64 --cross-prefix="$TRIPLE-" \
    --cc="$CC_FFMPEG" --pkg-config=pkg-config \
    --enable-shared --disable-static --disable-debug --disable-doc \
    --disable-programs --disable-avfilter --disable-avdevice --disable-postproc \
    --disable-network --disable-autodetect --disable-pthreads --enable-w32threads \
    --disable-everything \
    --enable-decoder="$(join "${FFMPEG_DECODERS[@]}")" \
    --enable-demuxer="$(join "${FFMPEG_DEMUXERS[@]}")" \
    --enable-parser="$(join "${FFMPEG_PARSERS[@]}")" \
    --enable-protocol="$(join "${FFMPEG_PROTOCOLS[@]}")" \
    --enable-swscale --enable-swresample \
    --extra-ldflags="-static-libgcc" &&
  make -j "$JOBS" && make install
}
step ffmpeg ffmpeg_build
licence FFmpeg "$SRC/COPYING.LGPLv2.1" "$SRC/LICENSE.md" "$SRC/debian/copyright"

# --- the deck readers: zlib (static, in libzip.dll), libzip, zstd, SQLite ----------
fetch zlib
# Built by hand into a static library: Debian's source lacks the resource
# file zlib's own build wants for its DLL, and only libzip needs it.
zlib_build() {
  local b="$WORK/build-zlib" f
  mkdir -p "$b" "$STAGE/lib" "$STAGE/include" && cp "$SRC/zconf.h.in" "$b/zconf.h" || return 1
  for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
           inftrees trees uncompr zutil; do
    "$TRIPLE-gcc-win32" -O2 -I"$b" -I"$SRC" -c "$SRC/$f.c" -o "$b/$f.o" || return 1
  done
  "$TRIPLE-ar" rcs "$STAGE/lib/libzlibstatic.a" "$b"/*.o &&
  cp "$SRC/zlib.h" "$b/zconf.h" "$STAGE/include/"
}
step zlib zlib_build
licence zlib "$SRC/README" "$SRC/debian/copyright"

fetch libzip
step libzip cmake_build libzip "$SRC" -DBUILD_SHARED_LIBS=ON \
  -DZLIB_LIBRARY="$STAGE/lib/libzlibstatic.a" -DZLIB_INCLUDE_DIR="$STAGE/include" \
  -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF -DENABLE_COMMONCRYPTO=OFF \
  -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF -DENABLE_WINDOWS_CRYPTO=OFF \
  -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF
licence libzip "$SRC/LICENSE" "$SRC/debian/copyright"

fetch libzstd
# Single-threaded: its threads would bring libwinpthread's DLL along.
step zstd cmake_build zstd "$SRC/build/cmake" -DZSTD_BUILD_PROGRAMS=OFF -DZSTD_BUILD_TESTS=OFF \
  -DZSTD_BUILD_STATIC=OFF -DZSTD_BUILD_SHARED=ON -DZSTD_MULTITHREAD_SUPPORT=OFF -DZSTD_LEGACY_SUPPORT=OFF
licence zstd "$SRC/LICENSE" "$SRC/debian/copyright"

fetch sqlite3
# The amalgamation (sqlite3.c) is generated on the build machine (with tclsh),
# then compiled into sqlite3.dll by the win32 compiler (Windows' own locks).
sqlite_build() {
  local b="$WORK/build-sqlite3"
  mkdir -p "$b" && cd "$b" &&
  "$SRC/configure" --disable-tcl --disable-readline >/dev/null &&
  make sqlite3.c sqlite3.h &&
  "$TRIPLE-gcc-win32" -O2 -shared -static-libgcc -o sqlite3.dll sqlite3.c \
    -DSQLITE_THREADSAFE=1 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0 \
    -DSQLITE_API='__declspec(dllexport)' -Wl,--out-implib,libsqlite3.dll.a &&
  mkdir -p "$STAGE/bin" "$STAGE/lib/pkgconfig" "$STAGE/include" &&
  cp sqlite3.dll "$STAGE/bin/" && cp libsqlite3.dll.a "$STAGE/lib/" &&
  cp sqlite3.h "$SRC/src/sqlite3ext.h" "$STAGE/include/" &&
  printf 'prefix=%s\nlibdir=${prefix}/lib\nincludedir=${prefix}/include\n\nName: SQLite\nDescription: SQL database engine\nVersion: %s\nLibs: -L${libdir} -lsqlite3\nCflags: -I${includedir}\n' \
    "$STAGE" "$(cat "$SRC/VERSION")" >"$STAGE/lib/pkgconfig/sqlite3.pc"
}
step sqlite3 sqlite_build
licence SQLite "$SRC/debian/copyright"

# --- no MinGW runtime DLL anywhere --------------------------------------------------
check_dlls() {
  local f bad=0
  for f in "$STAGE"/bin/*.dll; do
    if $TRIPLE-objdump -p "$f" | grep -E 'DLL Name: (libwinpthread|libgcc|libstdc)' ; then
      echo "$f needs a MinGW runtime DLL"; bad=1
    fi
  done
  return "$bad"
}
step runtime-check check_dlls

# --- move into place ----------------------------------------------------------------
mkdir -p "$STAGE/share/zev2"
cp -r "$WORK/logs" "$STAGE/share/zev2/build-logs"
printf '%s' "$KEY_TEXT" >"$STAGE/share/zev2/key.txt"
# The .pc files, CMake configs and sdl2-config name the prefix: point them at
# its final place.
grep -rlI --null -F "$STAGE" "$STAGE" | xargs -0 -r sed -i "s|$STAGE|$PREFIX|g"
rm -f "$STAGE"/.step-*
touch "$STAGE/.complete"
rm -rf "$PREFIX"
mv "$STAGE" "$PREFIX"
rm -rf "$CACHE/failed-logs-$KEY"
say "done: $PREFIX"
echo "$PREFIX"
