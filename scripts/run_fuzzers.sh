#!/usr/bin/env bash
# Runs the libFuzzer programs of a fuzz build folder:
#   run_fuzzers.sh <build folder> <seconds per harness> <parallel jobs> [harness ...]
# Each harness runs on its corpus (<build>/fuzz-corpus/<name>, grown from the seeds made at build
# time). An input that crashes, hangs (10 s) or runs out of memory is copied to
# fuzz/regressions/<name>/, where the regression test replays it; the script then fails.
# One line per harness goes to <build>/fuzz-logs/summary.txt: name, seconds, executions, result.
set -uo pipefail
cd "$(dirname "$0")/.."
build=$1
seconds=$2
jobs=${3:-1}
shift 3 || shift $#

if [ $# -eq 0 ]; then
  set -- $(cd "$build" && ls fuzz_* 2>/dev/null | grep -v '^fuzz_make_seeds$' | sed 's/^fuzz_//')
fi
[ $# -gt 0 ] || { echo "no fuzz programs in $build" >&2; exit 1; }

logs=$build/fuzz-logs
mkdir -p "$logs"

run_one() {
  local name=$1
  local corpus=$build/fuzz-corpus/$name
  local crashes=$build/fuzz-crashes/$name
  mkdir -p "$corpus" "$crashes"
  local start=$(date +%s)
  "$build/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=65536 -print_final_stats=1 -artifact_prefix="$crashes/" \
    "$corpus" "$build/fuzz-seeds/$name" >"$logs/$name.log" 2>&1
  local rc=$?
  local took=$(( $(date +%s) - start ))
  local execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$logs/$name.log" | grep -o '[0-9]*$' | tail -1)
  local result=clean
  if [ $rc -ne 0 ]; then
    result="FAILED (exit $rc)"
    mkdir -p "fuzz/regressions/$name"
    for f in "$crashes"/*; do
      [ -f "$f" ] && cp "$f" "fuzz/regressions/$name/" && result="$result, kept $(basename "$f")"
    done
  fi
  printf '%-20s %5ss %12s execs  %s\n' "$name" "$took" "${execs:-?}" "$result" | tee -a "$logs/summary.txt"
  [ $rc -eq 0 ]
}

: >"$logs/summary.txt"
failed=0
running=0
for name in "$@"; do
  run_one "$name" &
  running=$((running + 1))
  if [ $running -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ $running -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
[ $failed -eq 0 ] || { echo "fuzzing found problems: see $logs and fuzz/regressions/" >&2; exit 1; }
