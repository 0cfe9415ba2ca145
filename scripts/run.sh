#!/usr/bin/env bash
# Usage: scripts/run.sh [analyser options...]
# Sets up this machine, builds the motion analyser natively and runs it on the sample
# frame sequence in samples/frames (in file-name order). Options are passed on to
# kestrelview-motion, e.g. scripts/run.sh --threshold 0.03
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$repo"

scripts/install-deps.sh
scripts/build.sh native -- --target kestrelview-motion

analyser=build/native/tools/kestrelview-motion/kestrelview-motion
frames=()
if [[ -d samples/frames ]]; then
  mapfile -d '' -t frames < <(find samples/frames -maxdepth 1 -type f \
    \( -iname '*.jpg' -o -iname '*.jpeg' -o -iname '*.ppm' \) -print0 | LC_ALL=C sort -z)
fi
if ((${#frames[@]} == 0)); then
  echo "run.sh: no sample frames (*.jpg, *.jpeg, *.ppm) in samples/frames" >&2
  exit 1
fi

echo "Analysing ${#frames[@]} frames from samples/frames" >&2
exec "$analyser" "$@" "${frames[@]}"
