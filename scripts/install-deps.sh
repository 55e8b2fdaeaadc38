#!/usr/bin/env bash
# Installs the Debian packages zev2 needs to build, run and test, skipping what
# is already there. Safe to run again: with nothing missing it only checks.
# Extra package names given as arguments are installed the same way (the
# Windows scripts add what they need).
# clang and its sanitizer and libFuzzer runtimes serve the checked build
# (scripts/test-sanitized.sh) and the fuzz targets (scripts/fuzz.sh). ccache
# keeps compiled objects outside the checkout (scripts/build.sh). SQLite, libzip
# and zstd read the decks of other programs (Anki packages).
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libavcodec-dev libavformat-dev libavutil-dev libswscale-dev libswresample-dev
  libfontconfig-dev fonts-noto-cjk
  libgl1-mesa-dri libegl1 libegl-mesa0 libgles2
  libgtest-dev libgmock-dev libbenchmark-dev
  desktop-file-utils appstream
  clang libclang-rt-14-dev
  ccache
  libsqlite3-dev libzip-dev libzstd-dev
)
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
