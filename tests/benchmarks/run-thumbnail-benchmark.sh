#!/usr/bin/env bash
# Builds thumbnail_benchmark (Release) if needed and runs it: a 6000x4000 JPEG file decoded to
# its 160x107 thumbnail (from the file and from memory) and, for comparison, at full size.
#
# Usage: tests/benchmarks/run-thumbnail-benchmark.sh [build-dir]    (default: build/native)
set -euo pipefail

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build_dir=${1:-$source_dir/build/native}

# Google Benchmark is no package of the test command: installed here, found by configuring again.
"$source_dir/scripts/install-deps.sh" --benchmarks >/dev/null
cmake -S "$source_dir" -B "$build_dir" -DKV_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build_dir" --target thumbnail_benchmark -j2 >/dev/null
"$build_dir/tests/benchmarks/thumbnail_benchmark" --benchmark_counters_tabular=true
