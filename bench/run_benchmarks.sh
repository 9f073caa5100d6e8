#!/usr/bin/env bash
# Runs every benchmark program of a build folder: make bench
set -euo pipefail
build=${1:-build}
if [ -x "$build/bench/startup_bench" ]; then
  echo "== start-up"
  "$build/bench/startup_bench" "$build/nimbrel" "$build/bench/bare_window" 21
fi
if [ -x "$build/bench/ui_latency" ]; then
  echo "== interaction latency (offscreen, input event to painted window)"
  "$build/bench/ui_latency" --json "$build/bench/ui_latency.json"
fi
for b in "$build"/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b"
done
