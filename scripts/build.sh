#!/usr/bin/env bash
# Usage: scripts/build.sh [native] [windows] [sanitize] [fuzz] [-- <extra cmake --build arguments>]
# Configures and builds Kestrelview: natively with g++ in build/native and for 64-bit
# Windows with mingw-w64 in build/windows (both by default), Release, two jobs. sanitize
# builds the native tree with clang, AddressSanitizer and UndefinedBehaviorSanitizer in
# build/sanitize, together with the libFuzzer targets (tests/fuzz): one tree, so the sources
# are compiled once for the sanitized tests and the fuzzers; fuzz builds only the fuzzers there.
# Example: scripts/build.sh native -- --target kestrelview-motion
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=2
builds=()
build_args=()
while (($#)); do
  case $1 in
    native | windows | sanitize | fuzz) builds+=("$1") ;;
    --) shift; build_args=("$@"); break ;;
    *) echo "build.sh: unknown argument '$1' (expected native, windows, sanitize, fuzz or --)" >&2; exit 2 ;;
  esac
  shift
done
((${#builds[@]})) || builds=(native windows)

build_native() {
  local dir=$repo/build/native
  cmake -S "$repo" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release
  cmake --build "$dir" -j"$jobs" "${build_args[@]}"
}

build_windows() {
  local dir=$repo/build/windows
  local deps=$repo/build/deps/libjpeg-win64
  "$repo/scripts/build-libjpeg-win64.sh" "$deps"
  cmake -S "$repo" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_FIND_ROOT_PATH="$deps"
  cmake --build "$dir" -j"$jobs" "${build_args[@]}"
}

configure_sanitize() {
  cmake -S "$repo" -B "$repo/build/sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DKV_SANITIZE=ON -DKV_FUZZ=ON -DKV_BUILD_BENCHMARKS=OFF
}

build_sanitize() {
  configure_sanitize
  cmake --build "$repo/build/sanitize" -j"$jobs" "${build_args[@]}"
}

build_fuzz() {
  configure_sanitize
  cmake --build "$repo/build/sanitize" -j"$jobs" --target kv_fuzzers "${build_args[@]}"
}

for build in "${builds[@]}"; do
  echo "== Building $build" >&2
  "build_$build"
done
