#!/usr/bin/env bash
# Usage: tests/benchmarks/run-long-run-benchmark.sh [--seconds N] [--every S] [--no-build]
#                                                   [--windows-build DIR]
# Kestrelview against the EOS Utility stand-in under Wine for a long armed run (default one
# hour), as scripts/run.sh runs them: the bird-feeder scene, monitoring at 1/4 sec, armed in
# "Save live view picture and shoot" mode with a 2 s pause after each shot (so that an hour
# stays below the limit of 999 shots per run). Every S seconds (default 30) it samples the
# kestrelview process:
#   - resident memory (VmRSS), threads and open file descriptors of the Wine process, from /proc;
#   - GDI objects, USER objects and kernel handles, as the program itself would see them
#     (GetGuiResources and GetProcessHandleCount, by tools/process-resources); n/a when the
#     system does not give a count (under Wine 8 neither function keeps a count).
# Prints the samples, a least-squares slope per hour of each series, and the shots: shutter
# downs, ups and exposures in the stand-in's log, and the pictures saved.
# Runs in its own Wine prefix (build/benchmarks/long-run/wineprefix).
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$repo"
seconds=3600
every=30
build=yes
bin=$repo/build/windows
while (($#)); do
  case $1 in
    --seconds) seconds=$2; shift ;;
    --every) every=$2; shift ;;
    --no-build) build=no ;;
    --windows-build) bin=$(realpath -m "$2"); shift ;;
    -h | --help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) echo "run-long-run-benchmark.sh: unknown option '$1' (see --help)" >&2; exit 2 ;;
  esac
  shift
done
[[ $seconds =~ ^[0-9]+$ && $every =~ ^[0-9]+$ ]] && ((seconds >= 1 && every >= 1)) ||
  { echo "run-long-run-benchmark.sh: --seconds and --every want whole seconds" >&2; exit 2; }

out=$repo/build/benchmarks/long-run
prefix=$out/wineprefix
log=$out/standin-log.csv
pictures_dir='C:\kestrelview-long-run'
mkdir -p "$out"

if [[ $build == yes ]]; then
  scripts/install-deps.sh >/dev/null
  scripts/build.sh windows -- --target kestrelview eos-utility-standin kestrelview-arm process-resources >/dev/null
fi
resources=$bin/tools/process-resources/process-resources.exe
[[ -f $resources ]] || { echo "run-long-run-benchmark.sh: $resources is not built" >&2; exit 1; }
rm -rf "$prefix/drive_c/kestrelview-long-run"

# Arming takes up to two minutes; the run ends when the sampling is done.
scripts/run.sh --no-build --windows-build "$bin" --prefix "$prefix" --standin-log "$log" \
  --screenshots "$out/screenshots" --screenshot-every 300 --seconds $((seconds + 300)) \
  --setting 'FormMain.ModeComboBox=Save live view picture and shoot' \
  --setting 'ParamsFormShooting.AfterTriggerIdlePauseEdit=2000' \
  --setting "ParamsFormShooting.LivePictureRootPathEdit=$pictures_dir" >"$out/run.out" 2>&1 &
run_pid=$!
trap 'kill -TERM $run_pid 2>/dev/null; wait $run_pid' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# shellcheck source=tests/benchmarks/wine-processes.sh
source "$repo/tests/benchmarks/wine-processes.sh"
wait_until_armed "$out/run.out" "$run_pid" || { kill -TERM "$run_pid" 2>/dev/null; wait "$run_pid"; exit 1; }
pid=$(kestrelview_pid "$prefix")
display=$(run_display "$out/run.out")

# One sample: seconds since arming, VmRSS in KiB, threads, fds, GDI, USER, handles (n/a when unknown).
sample() {
  local elapsed=$1 rss threads fds counts gdi user handles
  read -r rss threads < <(awk '/^VmRSS:/ {rss = $2} /^Threads:/ {threads = $2} END {print rss, threads}' \
    "/proc/$pid/status" 2>/dev/null || true)
  fds=$(find "/proc/$pid/fd" -mindepth 1 -maxdepth 1 2>/dev/null | wc -l)
  counts=$(DISPLAY=$display WINEPREFIX=$prefix WINEDEBUG=-all wine "$resources" --title 'Kestrelview V ' 2>/dev/null |
    tr -d '\r' | sed -n 's/.*gdi=\(-\{0,1\}[0-9]*\) user=\(-\{0,1\}[0-9]*\) handles=\(-\{0,1\}[0-9]*\).*/\1 \2 \3/p')
  read -r gdi user handles <<<"${counts:--1 -1 -1}"
  printf '%s %s %s %s %s %s %s\n' "$elapsed" "${rss:-n/a}" "${threads:-n/a}" "$fds" "${gdi/#-1/n/a}" "${user/#-1/n/a}" "${handles/#-1/n/a}"
}

samples=$out/samples.txt
printf 'elapsed_s rss_kib threads fds gdi user handles\n' >"$samples"
start=$(date +%s)
next=$start
echo "sampling the kestrelview process (pid $pid) every $every s for $seconds s" >&2
while true; do
  kill -0 "$pid" 2>/dev/null || { echo "run-long-run-benchmark.sh: kestrelview ended early" >&2; break; }
  sample $(($(date +%s) - start)) >>"$samples"
  next=$((next + every))
  ((next - start <= seconds)) || break
  sleep $((next > $(date +%s) ? next - $(date +%s) : 0))
done
kill -TERM "$run_pid" 2>/dev/null
wait "$run_pid" || true
trap - EXIT

column -t "$samples"
awk 'NR == 1 { for (i = 2; i <= NF; ++i) name[i] = $i; columns = NF; next }
  {
    t = $1 / 3600
    for (i = 2; i <= columns; ++i) {
      if ($i == "n/a") continue
      ++n[i]; st[i] += t; sv[i] += $i; stt[i] += t * t; stv[i] += t * $i
    }
    last = $1
  }
  END {
    printf "%d samples over %.0f s; least-squares slope per hour:\n", NR - 1, last
    for (i = 2; i <= columns; ++i) {
      d = n[i] * stt[i] - st[i] * st[i]
      if (n[i] < 2 || d == 0) { printf "  %-8s n/a\n", name[i]; continue }
      printf "  %-8s %+10.1f /h (first %s, mean %.0f)\n", name[i], (n[i] * stv[i] - st[i] * sv[i]) / d, first[i], sv[i] / n[i]
    }
  }
  NR == 2 { for (i = 2; i <= columns; ++i) first[i] = $i }' "$samples"

# Nothing presses the shutter before arming; the arming itself is reported a second late.
awk -F, 'NR > 1 && $4 == "shutter" { ++count[$5] }
  END { printf "shutter: %d down, %d up, %d exposures\n", count["down"], count["up"], count["exposure"] }' "$log"
echo "pictures saved: $(find "$prefix/drive_c/kestrelview-long-run" -name '*.jpg' 2>/dev/null | wc -l)"
echo "samples: $samples; log: $log; screenshots: $out/screenshots"
