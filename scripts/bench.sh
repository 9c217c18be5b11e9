#!/usr/bin/env bash
# Builds the optimised benchmarks; runs the one named, or all of them. --summary [names]: one line per
# ratio of each case against its goal (scripts/bench_summary.py), over TAMSEL_BENCH_RUNS runs (default 1).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/deps.sh"
tamsel_install_deps
export CCACHE_BASEDIR="$root"
build="$root/build/bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAMSEL_TESTS=OFF -DTAMSEL_BENCH=ON >/dev/null
if [ "${1:-}" = --summary ]; then
  # The build's lines go to stderr, so that stdout holds the summary alone.
  cmake --build "$build" -j "$(nproc)" >&2
  # Every program, or those named after --summary, into JSON; then one line per case against its goal.
  out=$(mktemp -d)
  names=("${@:2}")
  [ ${#names[@]} -gt 0 ] || names=($(cd "$build/bench" && ls bench_*))
  # TAMSEL_BENCH_RUNS runs of every program, one after the other: the summary shows each ratio's range.
  for run in $(seq "${TAMSEL_BENCH_RUNS:-1}"); do
    mkdir -p "$out/$run"
    for n in "${names[@]}"; do
      "$build/bench/$n" --benchmark_out="$out/$run/$n.json" --benchmark_out_format=json >/dev/null \
        2>"$out/$run/$n.err" || echo "$n failed: $(tail -1 "$out/$run/$n.err")" >&2
    done
  done
  python3 "$root/scripts/bench_summary.py" "$out"/*/*.json
  rm -rf "$out"
else
  cmake --build "$build" -j "$(nproc)"
  if [ $# -gt 0 ]; then
    "$build/bench/$1" "${@:2}"
  else
    for b in "$build"/bench/bench_*; do "$b"; done
  fi
fi
