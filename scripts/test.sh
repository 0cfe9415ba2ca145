#!/usr/bin/env bash
# Usage: scripts/test.sh
# The one test command: installs what is missing, builds Kestrelview natively and for
# Windows, runs the native tests, then runs the Windows test executables under Wine on a
# virtual X display. Prints how long each phase took; exits non-zero if anything failed.
set -uo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$repo"
native_dir=$repo/build/native
windows_dir=$repo/build/windows
test_timeout=900

phase_names=()
phase_seconds=()
phase_results=()
failures=0
xvfb_pid=""
wineserver_started=""

run_phase() {
  local name=$1
  shift
  echo
  echo "==== $name"
  local start=$SECONDS status=0
  "$@" || status=$?
  phase_names+=("$name")
  phase_seconds+=($((SECONDS - start)))
  if ((status == 0)); then
    phase_results+=(ok)
  else
    phase_results+=("FAILED ($status)")
    failures=$((failures + 1))
  fi
  return "$status"
}

print_timings() {
  echo
  echo "==== Phase timings"
  local i
  for i in "${!phase_names[@]}"; do
    printf '%-28s %5ds  %s\n' "${phase_names[i]}" "${phase_seconds[i]}" "${phase_results[i]}"
  done
  printf '%-28s %5ds\n' "total" "$SECONDS"
}

display_is_free() {
  [[ ! -e /tmp/.X11-unix/X$1 && ! -e /tmp/.X$1-lock ]]
}

# Starts Xvfb on the first free display from :90 on; another process may take the same
# number at the same moment, so a display that fails to come up is skipped.
start_xvfb() {
  local number
  for number in $(seq 90 189); do
    display_is_free "$number" || continue
    Xvfb ":$number" -screen 0 1920x1080x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    xvfb_pid=$!
    local tries
    for tries in $(seq 50); do
      if [[ -S /tmp/.X11-unix/X$number ]]; then
        export DISPLAY=:$number
        echo "Xvfb running on $DISPLAY"
        return 0
      fi
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.2
    done
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=""
  done
  echo "Could not start Xvfb" >&2
  return 1
}

prepare_wine() {
  export WINEPREFIX=$windows_dir/wineprefix
  export WINEDEBUG=${WINEDEBUG:--all}
  export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
  if [[ -z ${DISPLAY:-} ]]; then
    start_xvfb || return 1
  fi
  "$repo/scripts/wine-prefix.sh" "$WINEPREFIX" || return 1
  # One server for the whole run: each test then starts without waiting for a new one.
  wineserver -p && wineserver_started=yes
}

clean_up() {
  if [[ -n $wineserver_started ]]; then
    wineserver -k 2>/dev/null
  fi
  if [[ -n $xvfb_pid ]]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  print_timings
}
trap clean_up EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

run_phase "install dependencies" scripts/install-deps.sh || exit 1

native_built=no
windows_built=no
run_phase "native build" scripts/build.sh native && native_built=yes
run_phase "Windows build" scripts/build.sh windows && windows_built=yes

if [[ $native_built == yes ]]; then
  run_phase "native tests" ctest --test-dir "$native_dir" --output-on-failure -j2 --timeout "$test_timeout"
fi
if [[ $windows_built == yes ]] && run_phase "Wine setup" prepare_wine; then
  run_phase "Windows tests under Wine" \
    ctest --test-dir "$windows_dir" --output-on-failure -j2 --timeout "$test_timeout"
fi

if ((failures > 0)); then
  echo "$failures phase(s) failed"
  exit 1
fi
echo "All phases passed"
