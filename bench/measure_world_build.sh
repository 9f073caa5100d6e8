#!/usr/bin/env bash
# Times `nimbrel-tool navdata build` on the whole OurAirports data set, five runs, wall clock.
# Usage: bench/measure_world_build.sh [BUILD_DIR] [DATA_DIR]
set -euo pipefail
build=${1:-build}
data=${2:-${NIMBREL_SHARED_DATA:-$(dirname "$0")/../../shared/data}/ourairports}
out=$(mktemp --suffix=.nav)
trap 'rm -f "$out"' EXIT
for run in 1 2 3 4 5; do
  start=$(date +%s.%N)
  "$build/nimbrel-tool" navdata build --quiet --source "$data" --output "$out"
  end=$(date +%s.%N)
  echo "run $run: $(echo "$end - $start" | bc) s"
done
echo "file: $(stat -c %s "$out") bytes"
