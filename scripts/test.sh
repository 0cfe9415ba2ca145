#!/usr/bin/env bash
# Usage: scripts/test.sh
# The one test command: installs what is missing, builds Kestrelview natively and for
# Windows, runs the native tests, then runs the Windows test executables under Wine on a
# virtual X display, and makes the Windows packages and checks them under Wine; and the
# native tests again built with clang's address and undefined behaviour sanitizers, and each
# fuzz target for 30 s on its corpus. Prints how long each phase took; exits non-zero if
# anything failed.
# The sanitized build, its tests and the fuzzing need neither Wine nor a display: they run
# beside the phases from the Windows build to the package check (scripts/sanitized-checks.sh),
# on the CPU time those leave idle (SCHED_IDLE, nice 19), so they take none from them, and at
# full priority once those are done; their output goes to build/sanitize.log.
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
background_pid=""
# shellcheck source=scripts/virtual-display.sh
source "$repo/scripts/virtual-display.sh"
wineserver_started=""

# Each phase's output also goes to a log of its own, so that a failed phase's last lines can
# be shown again beside the timings, where a reader of only the end of the output looks.
log_dir=$repo/build/logs
mkdir -p "$log_dir"
phase_log() { echo "$log_dir/$(tr -c 'a-zA-Z0-9\n' - <<<"$1").log"; }

run_phase() {
  local name=$1
  shift
  echo
  echo "==== $name"
  local start=$SECONDS status=0 log
  log=$(phase_log "$name")
  # In this shell, not a pipe's: a phase may export what the later ones need. Not waited for:
  # a server a phase starts may hold the output open.
  "$@" > >(tee "$log") 2>&1 || status=$?
  record_phase "$name" $((SECONDS - start)) "$status" "$log"
  return "$status"
}

failed_logs=()
record_phase() {
  local name=$1 seconds=$2 status=$3 log=$4
  phase_names+=("$name")
  phase_seconds+=("$seconds")
  if ((status == 0)); then
    phase_results+=(ok)
  else
    phase_results+=("FAILED ($status)")
    failures=$((failures + 1))
    failed_logs+=("$name|$log")
  fi
}

late_notes=()
print_failed_phases() {
  local note
  for note in "${late_notes[@]}"; do
    echo
    echo "$note"
  done
  local entry
  for entry in "${failed_logs[@]}"; do
    echo
    echo "==== ${entry%%|*} failed; its last lines (all of it: ${entry#*|}):"
    tail -30 "${entry#*|}"
  done
}

# A phase that runs beside the next ones, on idle CPU only, in a process group of its own.
start_background_phase() {
  local name=$1 log=$2
  shift 2
  echo
  echo "==== $name: started, beside the phases below on idle CPU (output: $log)"
  background_name=$name
  background_log=$log
  background_start=$SECONDS
  mkdir -p "$(dirname "$log")"
  set -m
  (
    chrt --idle 0 nice -n 19 "$@" >"$log" 2>&1
    echo "$? $SECONDS" >"$log.done"
  ) &
  background_pid=$!
  set +m
}

# Waits for the background phase and records it with the time it took itself.
finish_background_phase() {
  local status end
  echo
  echo "==== $background_name: waiting for it"
  # Nothing left to stand aside for: the rest of it at normal priority (later compilers
  # inherit it from the build tool).
  local pid
  for pid in $(pgrep -g "$background_pid"); do
    chrt --other -p 0 "$pid" 2>/dev/null
    renice -n 0 -p "$pid" >/dev/null 2>&1
  done
  wait "$background_pid"
  background_pid=""
  read -r status end <"$background_log.done" || { status=1; end=$SECONDS; }
  ((status == 0)) || tail -60 "$background_log"
  grep -E '^== .*: [0-9]+s' "$background_log"
  echo "$background_name: $((end - background_start))s, finished $((SECONDS - end))s ago (log: $background_log)"
  record_phase "$background_name *" $((end - background_start)) "$status" "$background_log"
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
  echo "(* ran beside the phases before it on idle CPU; the total is the time from start to end)"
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
  if [[ -n $background_pid ]]; then
    kill -- -"$background_pid" 2>/dev/null
    wait "$background_pid" 2>/dev/null
  fi
  if [[ -n $wineserver_started ]]; then
    wineserver -k 2>/dev/null
  fi
  stop_xvfb
  print_failed_phases
  print_timings
}
trap clean_up EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

run_phase "install dependencies" scripts/install-deps.sh || exit 1

native_built=no
windows_built=no
run_phase "native build" scripts/build.sh native && native_built=yes
start_background_phase "sanitized build, tests and fuzzing" "$repo/build/sanitize.log" scripts/sanitized-checks.sh 30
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
# A first failure is shown again at the end and the check made once more: its Wine desktop
# has failed once in a while where nothing was wrong with the packages.
check_packages() {
  scripts/package.sh --no-build || return
  local first=$log_dir/packages-first-attempt.log
  env -u DISPLAY scripts/check-packages.sh 2>&1 | tee "$first"
  ((PIPESTATUS[0] == 0)) && return 0
  echo "check-packages failed; checking once more"
  late_notes+=("The package check failed once and was run again; its first attempt's last lines:")
  late_notes+=("$(tail -25 "$first")")
  env -u DISPLAY scripts/check-packages.sh
}
[[ $windows_built == yes ]] && run_phase "Windows packages under Wine" check_packages

# Faults that do no visible harm: the native tests sanitized, and every outside input fuzzed.
finish_background_phase

if ((failures > 0)); then
  echo "$failures phase(s) failed"
  exit 1
fi
echo "All phases passed"
