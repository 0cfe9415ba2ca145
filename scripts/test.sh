#!/usr/bin/env bash
# Usage: scripts/test.sh
# The one test command: installs what is missing, builds Kestrelview natively and for
# Windows, runs the native tests, then runs the Windows test executables under Wine on a
# virtual X display, and makes the Windows packages and checks them under Wine; then the
# native tests again built with clang's address and undefined behaviour sanitizers, and each
# fuzz target for 30 s on its corpus. Prints how long each phase took; exits non-zero if
# anything failed.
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
# shellcheck source=scripts/virtual-display.sh
source "$repo/scripts/virtual-display.sh"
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
  stop_xvfb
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

# The packages as a Windows user gets them, checked on a display of their own: their Wine
# desktop must not share the screen with the one of the tests above.
check_packages() { scripts/package.sh --no-build && env -u DISPLAY scripts/check-packages.sh; }
[[ $windows_built == yes ]] && run_phase "Windows packages under Wine" check_packages

# Faults that do no visible harm: the native tests sanitized, and every outside input fuzzed.
if run_phase "sanitized build" scripts/build.sh sanitize; then
  run_phase "sanitized native tests" ctest --test-dir "$repo/build/sanitize" --output-on-failure -j2 --timeout "$test_timeout"
fi
run_phase "fuzzing" scripts/fuzz.sh 30

if ((failures > 0)); then
  echo "$failures phase(s) failed"
  exit 1
fi
echo "All phases passed"
