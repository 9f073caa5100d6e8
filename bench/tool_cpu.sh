#!/usr/bin/env bash
# nimbrel-tool's whole-process CPU time against grep's: `nav search WORLD.nav san` and `help`
# against `grep -ci san airports.csv`, each run RUNS times (user + system seconds summed), and the
# shared libraries each loads.
# Usage: bench/tool_cpu.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build}
runs=${2:-50}
data=${NIMBREL_SHARED_DATA:-$(dirname "$0")/../../shared/data}/ourairports
tool=$build/nimbrel-tool
world=$(mktemp --suffix=.nav)
times_file=$(mktemp)
trap 'rm -f "$world" "$times_file" "$times_file".*' EXIT
"$tool" navdata build --quiet --source "$data" --output "$world"

# CPU seconds (user + system) of the shell's finished children, from its own accounting.
# (`times` runs in this shell: in a pipe or $(...) it would count a subshell's children.)
children_cpu() {
  times >"$times_file"
  tail -1 "$times_file" | sed 's/m/ /g; s/s//g' | awk '{printf "%.4f", $1 * 60 + $2 + $3 * 60 + $4}'
}

# CPU seconds of `runs` runs of a command.
cpu_of() {

  children_cpu >"$times_file.before"
  for ((i = 0; i < runs; i++)); do "$@" >/dev/null; done
  children_cpu >"$times_file.after"
  paste "$times_file.before" "$times_file.after" | awk '{printf "%.3f", $2 - $1}'
}

grep_cpu=$(cpu_of grep -ci san "$data/airports.csv")
search_cpu=$(cpu_of "$tool" nav search "$world" san)
help_cpu=$(cpu_of "$tool" help)
true_cpu=$(cpu_of /bin/true)
libs() { LD_DEBUG=files "$@" 2>&1 >/dev/null | grep -c 'file=.*\[0\];  needed by' || true; }

printf '%-36s %10s %8s %6s\n' "command ($runs runs)" "CPU s" "x grep" "libs"
row() {
  printf '%-36s %10s %8s %6s\n' "$1" "$2" "$(echo "$2 $grep_cpu" | awk '{printf "%.2f", $1 / $2}')" "$3"
}
row "grep -ci san airports.csv" "$grep_cpu" "$(libs grep -ci san "$data/airports.csv")"
row "nimbrel-tool nav search WORLD san" "$search_cpu" "$(libs "$tool" nav search "$world" san)"
row "nimbrel-tool help" "$help_cpu" "$(libs "$tool" help)"
row "/bin/true" "$true_cpu" "$(libs /bin/true)"
