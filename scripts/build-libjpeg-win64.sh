#!/usr/bin/env bash
# Usage: scripts/build-libjpeg-win64.sh [prefix-dir]
# Builds a static 64-bit Windows libjpeg from Debian's libjpeg-turbo source package and
# installs it into the prefix (default build/deps/libjpeg-win64). Does nothing when that
# prefix is already complete.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
prefix=${1:-$repo/build/deps/libjpeg-win64}
work=$(dirname "$prefix")/libjpeg-turbo-src
source_package=libjpeg-turbo
wanted_version=2.1.5
complete_mark="$prefix/.kv-complete"

if [[ -f $complete_mark && -f $prefix/lib/libjpeg.a && -f $prefix/include/jpeglib.h ]]; then
  exit 0
fi

# apt-get source needs a deb-src entry; mirror the Debian archive entries apt already has.
add_source_entries() {
  local deb822=/etc/apt/sources.list.d/debian.sources
  local target=/etc/apt/sources.list.d/kestrelview-debian-src.sources
  if [[ -f $deb822 ]]; then
    sed -E 's/^Types:.*/Types: deb-src/' "$deb822" >"$target"
  elif [[ -f /etc/apt/sources.list ]]; then
    target=/etc/apt/sources.list.d/kestrelview-debian-src.list
    sed -nE 's/^deb (.*)/deb-src \1/p' /etc/apt/sources.list >"$target"
  else
    echo "No Debian apt sources found to mirror as deb-src" >&2
    exit 1
  fi
  echo "Added source package entries in $target" >&2
  apt-get update
}

fetch_source() {
  mkdir -p "$work"
  cd "$work"
  if ! compgen -G "${source_package}_${wanted_version}*.dsc" >/dev/null; then
    if ! apt-cache showsrc "$source_package" 2>/dev/null | grep -q "^Package: $source_package"; then
      add_source_entries
    fi
    # As root, apt warns that it cannot drop to its _apt sandbox user; that is harmless.
    apt-get source --download-only "$source_package"
  fi
  local dsc
  dsc=$(ls "${source_package}_${wanted_version}"*.dsc | sort -V | tail -n 1)
  rm -rf tree
  dpkg-source -x "$dsc" tree
}

build_and_install() {
  local build_dir="$work/build"
  rm -rf "$build_dir" "$prefix"
  cmake -S "$work/tree" -B "$build_dir" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
    -DWITH_TURBOJPEG=OFF -DWITH_SIMD=ON -DREQUIRE_SIMD=ON \
    -DWITH_JPEG8=OFF -DWITH_ARITH_DEC=ON -DWITH_ARITH_ENC=ON
  cmake --build "$build_dir" -j2
  cmake --install "$build_dir"
  touch "$complete_mark"
}

echo "Building Windows libjpeg from Debian's $source_package $wanted_version into $prefix" >&2
fetch_source
build_and_install
