#!/usr/bin/env bash
# Builds the program and the demo optimised, then runs the demo:
#   scripts/run.sh [further Tamsel options...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/deps.sh"
tamsel_install_deps
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAMSEL_TESTS=OFF -DTAMSEL_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target Tamsel tamsel_demo
cd "$build/examples"
exec "$build/src/Tamsel" --resourcefile demo.res "$@"
