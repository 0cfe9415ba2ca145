#!/usr/bin/env bash
# Usage: scripts/fuzz.sh [seconds] [target...]
# Builds the libFuzzer targets (tests/fuzz, in the sanitized tree build/sanitize) and runs each
# for the given seconds (default 30) on its corpus in tests/fuzz/corpus/<target>; new inputs go
# to build/fuzz/corpus/<target>, a crash's input to build/fuzz/crashes, the logs to build/fuzz.
# Prints the runs per target; exits non-zero if any target found a fault. Targets run two at a
# time (KV_FUZZ_JOBS), each on a core of its own for its full time.
set -uo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-30}
shift || true
fuzz_dir=$repo/build/fuzz
fuzzers=$repo/build/sanitize/tests/fuzz
targets=("$@")
((${#targets[@]})) || targets=(fuzz_monitored_area_file fuzz_area_rasteriser fuzz_settings_geometry
  fuzz_analyser_options fuzz_ppm_reader fuzz_jpeg_decoder)

# Seconds one input may take: the rasteriser's budget is tight, its work being bounded by
# the picture (at most 256x256 in its target).
timeout_of() { [[ $1 == fuzz_area_rasteriser ]] && echo 2 || echo 10; }

"$repo/scripts/build.sh" fuzz || exit 1
mkdir -p "$fuzz_dir/crashes"
jobs=${KV_FUZZ_JOBS:-2}

# Runs one target; its exit status goes to <log>.status.
fuzz_target() {
  local target=$1
  local work=$fuzz_dir/corpus/$target log=$fuzz_dir/$target.log
  mkdir -p "$work"
  ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} \
    "$fuzzers/$target" "$work" "$repo/tests/fuzz/corpus/$target" -max_total_time="$seconds" \
    -timeout="$(timeout_of "$target")" -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$fuzz_dir/crashes/$target-" >"$log" 2>&1
  echo $? >"$log.status"
}

running=0
for target in "${targets[@]}"; do
  if ((running >= jobs)); then
    wait -n
    running=$((running - 1))
  fi
  echo "== $target: ${seconds}s"
  rm -f "$fuzz_dir/$target.log.status"
  fuzz_target "$target" &
  running=$((running + 1))
done
wait

failures=0
summary=()
for target in "${targets[@]}"; do
  log=$fuzz_dir/$target.log
  status=$(cat "$log.status" 2>/dev/null || echo 1)
  runs=$(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' "$log" | tail -1)
  if ((status != 0)); then
    failures=$((failures + 1))
    tail -40 "$log"
    summary+=("$(printf '%-28s FAILED (see %s)' "$target" "$log")")
  else
    summary+=("$(printf '%-28s %10s runs in %ss' "$target" "${runs:-?}" "$seconds")")
  fi
done

echo
echo "==== Fuzzing"
printf '%s\n' "${summary[@]}"
((failures == 0))
