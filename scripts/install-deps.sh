#!/usr/bin/env bash
# Usage: scripts/install-deps.sh [--benchmarks]
# Installs the Debian 12 packages needed to build, test and run Kestrelview (as root);
# --benchmarks adds those that only the benchmarks' comparison baselines use (the benchmark
# scripts ask for them). Safe to re-run: when everything is already installed it returns at once.
set -euo pipefail

packages=(
  # Native build and tests
  cmake ninja-build make g++ pkg-config
  libjpeg-dev libgtest-dev libgmock-dev googletest
  # Sanitized native build and fuzzing: clang with its sanitizer and libFuzzer runtimes
  clang libclang-rt-14-dev
  # Windows build: cross compiler, and libjpeg-turbo built from Debian's source package
  g++-mingw-w64-x86-64 nasm dpkg-dev
  # Windows tests under Wine, on a virtual X display
  wine wine64 fonts-wine xvfb xauth
  libxrender1 libxrandr2 libxcursor1 libxi6 libxinerama1 libxcomposite1 libxfixes3
  # Windows packages: the portable zip, the installer, the user guide from the README
  zip unzip nsis python3 python3-markdown
  # Screenshots of windows on that display (import, xwd) and window inspection
  imagemagick x11-apps x11-utils
  # Script helpers
  util-linux procps
)
# Only for the benchmarks: OpenCV, the motion benchmark's comparison baseline and the
# real-footage evaluation's reference, libjpeg-turbo's own cjpeg, the yardstick of the JPEG
# save benchmark, ffmpeg, which decodes the real footage's clips, and Google Benchmark, which times
# the thumbnails.
benchmark_packages=(libopencv-dev libjpeg-turbo-progs ffmpeg libbenchmark-dev)

case ${1:-} in
  --benchmarks) packages+=("${benchmark_packages[@]}") ;;
  "") ;;
  *) echo "install-deps.sh: unknown argument '$1' (expected --benchmarks)" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
  [[ $status == installed ]] || missing+=("$package")
done

if ((${#missing[@]} == 0)); then
  echo "All build and test packages are installed."
  exit 0
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends "${missing[@]}"
