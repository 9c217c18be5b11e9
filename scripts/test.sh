#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/deps.sh"
tamsel_install_deps

export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
build="$root/build/test"
jobs=$(nproc)

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DTAMSEL_SANITIZE=ON -DTAMSEL_TESTS=ON -DTAMSEL_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
cd "$build"
ctest --output-on-failure -j "$jobs" --timeout 300

# Every fuzz target replays its seeds and saved findings once, built with Clang.
if command -v clang++ >/dev/null 2>&1; then
  FUZZ_BUILD_JOBS="$jobs" "$root/scripts/fuzz.sh" replay
fi
