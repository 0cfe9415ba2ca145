#!/usr/bin/env bash
# Usage: scripts/wine-run.sh <program.exe> [args...]
# Runs a Windows program under Wine and exits with its exit code. CMake and CTest use
# this as the cross-compiling emulator. Without WINEPREFIX set, the prefix is
# <build tree>/wineprefix, the build tree being the nearest folder above the program
# that holds a CMakeCache.txt.
set -euo pipefail

script_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
program=${1:?usage: wine-run.sh <program.exe> [args...]}

build_tree_of() {
  local dir
  dir=$(cd "$(dirname "$1")" && pwd)
  while [[ $dir != / ]]; do
    if [[ -f $dir/CMakeCache.txt ]]; then
      echo "$dir"
      return 0
    fi
    dir=$(dirname "$dir")
  done
  return 1
}

if [[ -z ${WINEPREFIX:-} ]]; then
  build_tree=$(build_tree_of "$program") || {
    echo "wine-run.sh: no build tree above $program; set WINEPREFIX" >&2
    exit 2
  }
  export WINEPREFIX=$build_tree/wineprefix
fi
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export LC_ALL=${LC_ALL:-C.UTF-8}

"$script_dir/wine-prefix.sh" "$WINEPREFIX"

if [[ -t 1 ]]; then
  exec wine "$@"
fi

# Wine's background processes (services, device drivers, the desktop) inherit the first
# program's output and can outlive it; were that output CTest's pipe, CTest would wait for
# them forever. So the program writes to files, copied out once it has ended.
output_dir=$(mktemp -d)
trap 'rm -rf "$output_dir"' EXIT
status=0
wine "$@" >"$output_dir/stdout" 2>"$output_dir/stderr" || status=$?
cat "$output_dir/stdout"
cat "$output_dir/stderr" >&2
exit "$status"
