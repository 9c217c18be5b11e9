#!/usr/bin/env bash
# Builds the program and the gallery optimised, then runs the gallery; with "demo"
# first, the older demo interface instead:
#   scripts/run.sh [demo] [further Tamsel options...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/deps.sh"
tamsel_install_deps
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
example=gallery
if [ "${1:-}" = demo ]; then
  example=demo
  shift
fi
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAMSEL_TESTS=OFF -DTAMSEL_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target Tamsel "tamsel_$example"
cd "$build/examples"
exec "$build/src/Tamsel" --resourcefile "$example.res" "$@"
