#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with Clang and runs them.
#   scripts/fuzz.sh [target|all] [seconds] [libFuzzer options...]
#                                           fuzz one target, or each in turn (default: all, 60 s each);
#                                           e.g. -max_len=1048576 to look for slow readers
#   scripts/fuzz.sh replay                  run every target's seeds and saved findings once
#   scripts/fuzz.sh list                    name the targets
# A target is named without its "fuzz_" prefix (container, dialog_xml, ...). Inputs that
# find new paths are kept in build/fuzz/work/<target>/, crashes, hangs and huge
# allocations are written to build/fuzz/findings/<target>/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/deps.sh"
tamsel_install_deps

export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
build="$root/build/fuzz"
jobs=${FUZZ_BUILD_JOBS:-$(nproc)}

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DTAMSEL_FUZZ=ON -DTAMSEL_TESTS=OFF -DTAMSEL_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs" >&2

fuzzdir="$build/tests/fuzz"
targets=()
for exe in "$fuzzdir"/fuzz_*; do
  [ -x "$exe" ] && targets+=("$(basename "$exe" | sed 's/^fuzz_//')")
done

what=${1:-all}
seconds=${2:-60}
shift $(($# < 2 ? $# : 2))

case "$what" in
  list)
    printf '%s\n' "${targets[@]}"
    exit 0
    ;;
  replay)
    cd "$build"
    exec ctest --output-on-failure -j "$jobs" -R '^replay_'
    ;;
  all)
    run=("${targets[@]}")
    ;;
  *)
    [ -x "$fuzzdir/fuzz_$what" ] || { echo "No fuzz target '$what'; try: ${targets[*]}" >&2; exit 2; }
    run=("$what")
    ;;
esac

export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for target in "${run[@]}"; do
  work="$build/work/$target"
  findings="$build/findings/$target"
  mkdir -p "$work" "$findings"
  corpora=("$work" "$fuzzdir/corpus/$target")
  [ -d "$root/tests/fuzz/regressions/$target" ] && corpora+=("$root/tests/fuzz/regressions/$target")
  echo "== $target for ${seconds}s"
  "$fuzzdir/fuzz_$target" -max_total_time="$seconds" -rss_limit_mb=2048 -malloc_limit_mb=512 \
    -timeout=10 -print_final_stats=1 -artifact_prefix="$findings/" "$@" "${corpora[@]}" || status=1
done
exit $status
