#!/usr/bin/env bash
# Builds motion_benchmark (Release) if needed, runs it, and prints per frame size our motion
# tick against the same work done with OpenCV and against the memory-bandwidth bound, as a
# Markdown table. Times are CPU times, the median of the repetitions; the allocation count is
# the highest of the repetitions.
#
# Usage: tests/benchmarks/run-motion-benchmark.sh [build-dir]    (default: ../build-bench)
#   KV_BENCH_MIN_TIME     seconds each benchmark runs per repetition (default 1)
#   KV_BENCH_REPETITIONS  repetitions of each benchmark (default 3)
#   KV_BENCH_FILTER       regular expression selecting benchmarks (default all)
set -euo pipefail

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build_dir=${1:-$source_dir/../build-bench}
min_time=${KV_BENCH_MIN_TIME:-1}
repetitions=${KV_BENCH_REPETITIONS:-3}
filter=${KV_BENCH_FILTER:-.}

if ! grep -qs '^KV_BUILD_BENCHMARKS:BOOL=ON$' "$build_dir/CMakeCache.txt"; then
  cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DKV_BUILD_BENCHMARKS=ON >/dev/null
fi
if ! build_log=$(cmake --build "$build_dir" --target motion_benchmark -j2 2>&1); then
  printf '%s\n' "$build_log" >&2
  echo "run-motion-benchmark: building motion_benchmark failed" >&2
  exit 1
fi
binary=$build_dir/tests/benchmarks/motion_benchmark
[[ -x $binary ]] || { echo "run-motion-benchmark: $binary not found" >&2; exit 1; }

results=$(mktemp)
trap 'rm -f "$results"' EXIT
# The console report goes to stderr so that stdout carries the table alone.
"$binary" --benchmark_min_time="$min_time" --benchmark_repetitions="$repetitions" \
  --benchmark_display_aggregates_only=true --benchmark_filter="$filter" \
  --benchmark_out="$results" --benchmark_out_format=json >&2

# The JSON report has one "key": value pair per line and each run as its own object.
awk '
  /"copy_bandwidth_GBps"/ { value = $2; gsub(/[",]/, "", value); bandwidth = value }
  /^ *\{ *$/ { split("", run); next }
  /^ *"[a-z_]+": / {
    key = $1; gsub(/[":]/, "", key)
    value = $0; sub(/^[^:]*: */, "", value); sub(/,$/, "", value); gsub(/"/, "", value)
    run[key] = value; next
  }
  /^ *\},? *$/ && ("run_name" in run) { record() }

  function record(   slash, family, size, id) {
    slash = index(run["run_name"], "/")
    if (slash == 0) return
    family = substr(run["run_name"], 1, slash - 1)
    size = substr(run["run_name"], slash + 1)
    if (!(size in seen)) { seen[size] = 1; sizes[++sizeCount] = size }
    id = family SUBSEP size
    if (run["run_type"] == "iteration") {
      if (!(id in median)) time[id] = run["cpu_time"] + 0
      if ("allocs_per_tick" in run && (!(id in allocs) || run["allocs_per_tick"] + 0 > allocs[id]))
        allocs[id] = run["allocs_per_tick"] + 0
      if ("bound_ms" in run) bound[size] = run["bound_ms"] + 0
    } else if (run["aggregate_name"] == "median") {
      time[id] = run["cpu_time"] + 0
      median[id] = 1
    }
  }

  function show(id, format) { return (id in time) ? sprintf(format, time[id]) : "-" }

  END {
    print "| size | our tick (ms) | OpenCV pipeline (ms) | ratio | bandwidth bound x4 (ms) | allocs per tick |"
    print "|---|---:|---:|---:|---:|---:|"
    for (i = 1; i <= sizeCount; ++i) {
      size = sizes[i]
      ours = "BM_DetectMotion" SUBSEP size
      theirs = "BM_OpenCvPipeline" SUBSEP size
      ratio = ((ours in time) && (theirs in time) && time[theirs] > 0) ? sprintf("%.2f", time[ours] / time[theirs]) : "-"
      printf "| %s | %s | %s | %s | %s | %s |\n", size, show(ours, "%.3f"), show(theirs, "%.3f"), ratio,
             (size in bound) ? sprintf("%.3f", 4 * bound[size]) : "-",
             (ours in allocs) ? sprintf("%g", allocs[ours]) : "-"
    }
    if (bandwidth != "")
      printf "\nSingle-thread copy bandwidth: %.1f GB/s. Targets: ratio <= 0.50, our tick <= bound x4, 0 allocations.\n", bandwidth
  }
' "$results"
