#!/usr/bin/env bash
# Prints the figures of the remote-utility interface: the JPEG save of a 1920x1280 picture
# beside cjpeg and the naming in a day folder of 10,000 pictures (native), and the capture of
# the stand-in's 1024x680 picture window under Wine (when the Windows build exists).
#
# Usage: tests/benchmarks/run-remote-benchmark.sh
#   Uses build/native and build/windows of this checkout (scripts/build.sh makes them).
#   Under Wine it needs an X display: DISPLAY set, or Xvfb installed (started on :99 and up).
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$repo"

scripts/install-deps.sh --benchmarks >/dev/null  # cjpeg
scripts/build.sh native -- --target remote_save_benchmark >/dev/null
build/native/tests/benchmarks/remote_save_benchmark "$(command -v cjpeg || echo cjpeg)"

[[ -f build/windows/CMakeCache.txt ]] || { echo "(no Windows build: capture not measured)"; exit 0; }
scripts/build.sh windows -- --target remote_capture_benchmark >/dev/null
xvfb_pid=""
if [[ -z ${DISPLAY:-} ]]; then
  for number in $(seq 99 189); do
    [[ -e /tmp/.X11-unix/X$number || -e /tmp/.X$number-lock ]] && continue
    Xvfb ":$number" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=:$number
    sleep 1
    break
  done
fi
trap '[[ -n $xvfb_pid ]] && kill "$xvfb_pid"' EXIT
export WINEPREFIX=${WINEPREFIX:-$repo/build/windows/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
scripts/wine-prefix.sh "$WINEPREFIX"
scripts/wine-run.sh build/windows/tests/remote/remote_capture_benchmark.exe
