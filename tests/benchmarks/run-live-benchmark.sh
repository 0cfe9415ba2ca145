#!/usr/bin/env bash
# Usage: tests/benchmarks/run-live-benchmark.sh [--frames S] [--camera-pictures] [visits] [interval]
#        (default 60, "1/4 sec")
# Kestrelview against the EOS Utility stand-in under Wine, as scripts/run.sh runs them, with a
# 1024x680 live picture, monitoring at the interval (an item of the list: "1/4 sec", "1/20 sec")
# and armed in "Shoot with camera" mode with a press-down time of 100 ms; a bird appears about
# every 3 s (live-latency-scene.txt). Prints:
#   - the latency from each appearance (the stand-in's scene,object-enter) to the next
#     shutter,down in the stand-in's log: median, 95th percentile, maximum, missed visits;
#   - how long the shutter was held (each shutter,down to its shutter,up): median, min, max;
#   - the CPU time of the kestrelview process per monitor tick (capture, analysis, repaint of
#     the three views, and the 200 ms refresh in between), from /proc over the armed run, and
#     that of its main thread alone (the tick without the frames' writer thread).
# --frames S keeps S seconds of frames before and after each shot (written as JPEGs into the
# prefix's Pictures folder); without it none are kept. --camera-pictures has the stand-in write
# the camera's picture after each press and Kestrelview watch their folder and pair them, so
# that the tick's CPU time with the watch on can be set beside the one without.
# Runs in its own Wine prefix (build/benchmarks/live/wineprefix, 1920x1080 desktop).
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$repo"
frames=0
if [[ ${1:-} == --frames ]]; then
  frames=${2:-}
  [[ $frames =~ ^([0-9]|10)$ ]] || { echo "run-live-benchmark.sh: --frames wants 0 to 10 seconds" >&2; exit 2; }
  shift 2
fi
camera=()
camera_text="not watched"
if [[ ${1:-} == --camera-pictures ]]; then
  camera=(--camera-pictures)
  camera_text="watched and paired"
  shift
fi
frame_settings=(--setting "ParamsFormShooting.FramesBeforeShotEdit=$frames" --setting "ParamsFormShooting.FramesAfterShotEdit=$frames")
visits=${1:-60}
interval=${2:-1/4 sec}
[[ $visits =~ ^[0-9]+$ ]] && ((visits >= 1)) || { echo "usage: run-live-benchmark.sh [visits] [interval]" >&2; exit 2; }
if [[ $interval =~ ^1/([0-9]+)\ sec$ ]]; then
  interval_s=$(awk -v d="${BASH_REMATCH[1]}" 'BEGIN { print 1 / d }')
elif [[ $interval =~ ^([0-9]+)\ sec$ ]]; then
  interval_s=${BASH_REMATCH[1]}
else
  echo "run-live-benchmark.sh: interval '$interval' is no item of the list" >&2
  exit 2
fi
out=$repo/build/benchmarks/live
mkdir -p "$out"
log=$out/standin-log.csv

scripts/install-deps.sh >/dev/null
scripts/build.sh windows -- --target kestrelview eos-utility-standin kestrelview-arm >/dev/null

scripts/run.sh --no-build --picture 1024x680 --desktop 1920x1080 --noise 1 --threshold 0.01 \
  --scene-file tests/benchmarks/live-latency-scene.txt --prefix "$out/wineprefix" \
  --standin-log "$log" --screenshots "$out/screenshots" --screenshot-every 30 \
  --interval "$interval" --seconds $((visits * 4 + 120)) "${frame_settings[@]}" "${camera[@]}" >"$out/run.out" 2>&1 &
run_pid=$!
trap 'kill -TERM $run_pid 2>/dev/null; wait $run_pid' INT TERM

# shellcheck source=tests/benchmarks/wine-processes.sh
source "$repo/tests/benchmarks/wine-processes.sh"
wait_until_armed "$out/run.out" "$run_pid" || { kill -TERM "$run_pid" 2>/dev/null; wait "$run_pid"; exit 1; }
armed_tick=$(armed_tick "$out/run.out")
pid=$(kestrelview_pid "$out/wineprefix")
server_pid=$(wineserver_pid "$out/wineprefix" || true)
x_pid=$(x_server_pid "$(run_display "$out/run.out")" || true)
start_main=$(thread_cpu_ticks "$pid")
start_cpu=$(cpu_ticks "$pid") start_server=$(cpu_ticks "$server_pid") start_x=$(cpu_ticks "$x_pid")
start_ns=$(date +%s%N)
visits_seen() { awk -F, -v armed="${armed_tick:-0}" '$4 == "scene" && $5 == "object-enter" && $1 + 0 > armed' "$log" | wc -l; }
while (($(visits_seen) < visits)); do
  kill -0 "$run_pid" 2>/dev/null || break
  sleep 1
done
sleep 2  # the last visit's shot
end_main=$(thread_cpu_ticks "$pid")
end_cpu=$(cpu_ticks "$pid") end_server=$(cpu_ticks "$server_pid") end_x=$(cpu_ticks "$x_pid")
end_ns=$(date +%s%N)
kill -TERM "$run_pid" 2>/dev/null
wait "$run_pid" || true

hz=$(getconf CLK_TCK)
awk -v hz="$hz" -v interval="$interval" -v period="$interval_s" -v c0="$start_cpu" -v c1="$end_cpu" -v m0="$start_main" -v m1="$end_main" -v frames="$frames" -v camera="$camera_text" -v s0="$start_server" -v s1="$end_server" \
  -v x0="$start_x" -v x1="$end_x" -v t0="$start_ns" -v t1="$end_ns" 'BEGIN {
  wall = (t1 - t0) / 1e9; ticks = wall / period
  printf "monitoring at %s for %.0f s (%.0f ticks), frames kept: %s s before and after each shot, camera pictures %s; CPU time per tick:\n", interval, wall, ticks, frames, camera
  printf "  kestrelview process  %6.1f ms (%4.1f %% of one core)\n", 1000 * (c1 - c0) / hz / ticks, 100 * (c1 - c0) / hz / wall
  printf "  its main thread      %6.1f ms\n", 1000 * (m1 - m0) / hz / ticks
  printf "  its wineserver       %6.1f ms\n", 1000 * (s1 - s0) / hz / ticks
  printf "  X server (all)       %6.1f ms\n", 1000 * (x1 - x0) / hz / ticks
}'

# Latency: every appearance after arming, to the first shutter-down after it and before the next.
awk -F, -v armed="${armed_tick:-0}" -v visits="$visits" '
  NR == 1 { next }
  $4 == "scene" && $5 == "object-enter" && $1 + 0 > armed && n < visits { enter[++n] = $3 + 0; next }
  $4 == "shutter" && $5 == "down" { down[++m] = $3 + 0 }
  END {
    j = 1; shot = 0; missed = 0
    for (i = 1; i <= n; ++i) {
      while (j <= m && down[j] < enter[i]) ++j
      if (j <= m && (i < n ? down[j] < enter[i + 1] : down[j] - enter[i] < 3000)) lat[++shot] = down[j] - enter[i]; else ++missed
    }
    if (shot == 0) { print "no visit was shot"; exit 1 }
    for (a = 2; a <= shot; ++a) { v = lat[a]; for (b = a - 1; b >= 1 && lat[b] > v; --b) lat[b + 1] = lat[b]; lat[b + 1] = v }
    p95 = lat[int(0.95 * shot + 0.999999)]
    median = shot % 2 ? lat[(shot + 1) / 2] : (lat[shot / 2] + lat[shot / 2 + 1]) / 2
    printf "latency object-enter to shutter-down over %d visits: median %.0f ms, 95th percentile %.0f ms, min %.0f ms, max %.0f ms; %d visit(s) not shot\n",
           shot, median, p95, lat[1], lat[shot], missed
  }' "$log"
# Held time: each shutter-down to the shutter-up after it.
awk -F, '
  $4 == "shutter" && $5 == "down" { down = $3 + 0; open = 1; next }
  $4 == "shutter" && $5 == "up" && open { held[++n] = $3 - down; open = 0 }
  END {
    if (n == 0) { print "no shutter release"; exit 1 }
    for (a = 2; a <= n; ++a) { v = held[a]; for (b = a - 1; b >= 1 && held[b] > v; --b) held[b + 1] = held[b]; held[b + 1] = v }
    median = n % 2 ? held[(n + 1) / 2] : (held[n / 2] + held[n / 2 + 1]) / 2
    for (a = 1; a <= n; ++a) if (held[a] >= 100 && held[a] <= 110) ++near
    printf "shutter held over %d shots (press-down time 100 ms): median %.0f ms, 95th percentile %.0f ms, min %.0f ms, max %.0f ms; %d within 10 ms\n",
           n, median, held[int(0.95 * n + 0.999999)], held[1], held[n], near
  }' "$log"
echo "log: $log; screenshots: $out/screenshots"
