#!/usr/bin/env bash
# Usage: scripts/sanitized-checks.sh [seconds per fuzz target]   (default 30)
# The checks that need neither Wine nor a display, one after the other: the native tests built
# with clang's address and undefined behaviour sanitizers, then each fuzz target on its corpus
# (scripts/fuzz.sh). Prints each step's time as "== <step>: <N>s"; exits non-zero if any failed.
# The test command runs it beside its other phases, on idle CPU.
set -uo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$repo"
seconds=${1:-30}
failed=0

step() {
  local name=$1 start=$SECONDS status=0
  shift
  echo "== $name"
  "$@" || status=$?
  echo "== $name: $((SECONDS - start))s$( ((status == 0)) || echo ", FAILED ($status)")"
  ((status == 0)) || failed=1
  return "$status"
}

step "sanitized build" scripts/build.sh sanitize || exit 1
step "sanitized native tests" ctest --test-dir build/sanitize --output-on-failure -j2 --timeout 900
step "fuzzing" scripts/fuzz.sh "$seconds"
exit "$failed"
