#!/usr/bin/env bash
# Usage: scripts/wine-prefix.sh <prefix-dir>
# Creates the Wine prefix used to run the Windows tests, once. Safe to call from
# several processes at once: the first one builds the prefix, the others wait for it.
set -euo pipefail

prefix=${1:?usage: wine-prefix.sh <prefix-dir>}
ready_mark="$prefix/.kv-ready"
[[ -f $ready_mark ]] && exit 0

mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
flock 9
[[ -f $ready_mark ]] && exit 0

export WINEPREFIX=$prefix
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko: tests need neither, and their install prompt would block.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

log="$prefix.log"
echo "Creating Wine prefix $prefix (log: $log)" >&2
create_prefix() {
  wineboot --init
  wineserver -w
  # Behave like the Windows release the program targets.
  wine winecfg -v win10
  # A crashing test must fail, not wait for someone to close a dialog.
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f
  # Every program in one virtual desktop: Windows-like frames, activation and Z order, without
  # depending on an X window manager (there is none on Xvfb).
  wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /t REG_SZ /d Default /f
  wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /t REG_SZ /d 1600x1000 /f
  wineserver -w
}
if ! create_prefix >"$log" 2>&1; then
  cat "$log" >&2
  echo "Could not create the Wine prefix $prefix" >&2
  exit 1
fi
touch "$ready_mark"
