#!/usr/bin/env bash
# Builds motion_benchmark (Release) if needed and runs it: per frame size, our motion tick
# against an exact OpenCV pipeline (checked to give identical results) and against the
# memory-bandwidth bound, and the tick with the foliage preset on (checked to keep the levels)
# against OpenCV's MOG2 pipeline, timed in interleaved rounds, as two Markdown tables on
# stdout, followed by the load average before and after the run (the machine may be shared).
#
# Usage: tests/benchmarks/run-motion-benchmark.sh [build-dir]    (default: build/bench)
#   KV_BENCH_ROUNDS  interleaved rounds per frame size (default 15)
set -euo pipefail

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build_dir=${1:-$source_dir/build/bench}
rounds=${KV_BENCH_ROUNDS:-15}

# OpenCV is no package of the test command: installed here, and found by configuring again.
"$source_dir/scripts/install-deps.sh" --benchmarks >/dev/null
cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DKV_BUILD_BENCHMARKS=ON >/dev/null
if ! build_log=$(cmake --build "$build_dir" --target motion_benchmark -j2 2>&1); then
  printf '%s\n' "$build_log" >&2
  echo "run-motion-benchmark: building motion_benchmark failed" >&2
  exit 1
fi
binary=$build_dir/tests/benchmarks/motion_benchmark
[[ -x $binary ]] || { echo "run-motion-benchmark: $binary not found" >&2; exit 1; }
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
"$binary" "$rounds"
echo "Load average (1, 5, 15 min) before: $load_before; after: $(cut -d' ' -f1-3 /proc/loadavg)."
