#!/usr/bin/env bash
# Builds the optimised benchmarks; runs the one named, or all of them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/deps.sh"
tamsel_install_deps
export CCACHE_BASEDIR="$root"
build="$root/build/bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAMSEL_TESTS=OFF -DTAMSEL_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc)"
if [ $# -gt 0 ]; then
  "$build/bench/$1" "${@:2}"
else
  for b in "$build"/bench/bench_*; do "$b"; done
fi
