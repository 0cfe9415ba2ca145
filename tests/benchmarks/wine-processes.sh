# shellcheck shell=bash
# Sourced by the benchmark scripts that measure programs started by scripts/run.sh (bash).
# Wine runs each Windows program as a Linux process; these find them by the Wine prefix in
# their environment, so runs in other prefixes on the same machine are left out.

# process_of_prefix PREFIX PATTERN...: the first pid of pgrep PATTERN... running in PREFIX.
process_of_prefix() {
  local prefix=$1 pid
  shift
  for pid in $(pgrep "$@" || true); do
    if tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "WINEPREFIX=$prefix"; then
      echo "$pid"
      return 0
    fi
  done
  return 1
}
kestrelview_pid() { process_of_prefix "$1" -f 'kestrelview\.exe'; }
# The prefix's wineserver, for what it does on the programs' behalf.
wineserver_pid() { process_of_prefix "$1" -x 'wineserver(64)?'; }
# The X server of a display such as :91.
x_server_pid() {
  local display=${1#:}
  pgrep -f "^(/usr/bin/)?X(vfb|org)? :${display%%.*}( |$)" | head -n 1
}
# The main thread alone (under Wine, the Windows program's first thread).
thread_cpu_ticks() { [[ -n $1 && -r /proc/$1/task/$1/stat ]] && awk '{print $14 + $15}' "/proc/$1/task/$1/stat" || echo 0; }
cpu_ticks() { [[ -n $1 && -r /proc/$1/stat ]] && awk '{print $14 + $15}' "/proc/$1/stat" || echo 0; }

# wait_until_armed RUN_OUT RUN_PID: waits until scripts/run.sh (pid RUN_PID, output RUN_OUT)
# has armed Kestrelview; fails with run.sh's output when it did not.
wait_until_armed() {
  local out=$1 pid=$2
  until grep -q 'run.sh: armed\|not armed' "$out" 2>/dev/null; do
    kill -0 "$pid" 2>/dev/null || { cat "$out" >&2; return 1; }
    sleep 1
  done
  grep -q 'run.sh: armed' "$out" || { cat "$out" >&2; return 1; }
}
# The tick at which it was armed (GetTickCount, as the stand-in's log counts), and the display.
armed_tick() { sed -n 's/.*armed at tick \([0-9]*\).*/\1/p' "$1"; }
run_display() { sed -n 's/.*started on \(:[0-9.]*\).*/\1/p' "$1"; }
