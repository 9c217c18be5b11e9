#!/usr/bin/env bash
# Installs what is missing, then builds and runs the tests of each build:
#   gcc    GCC with AddressSanitizer and UndefinedBehaviorSanitizer: every test
#   clang  Clang with the same sanitizers: the library, the programs and the fuzz targets,
#          whose corpora it replays once
#   tsan   GCC with ThreadSanitizer
# All three by default; name some to run only those (./scripts/test.sh gcc). A build whose
# tests fail does not stop the others: the run ends non-zero naming the builds that failed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/deps.sh"
tamsel_install_deps

export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
jobs=$(nproc)
builds=("$@")
[ ${#builds[@]} -gt 0 ] || builds=(gcc clang tsan)

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$root/tests/tsan.supp

failed=()
for b in "${builds[@]}"; do
  targets=(all); select=(); tests=ON
  case "$b" in
    gcc) dir=test; skip='^$'
      opts=(-DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ -DTAMSEL_SANITIZE=ON) ;;
    # The test executables run in the GCC build; built a second time under Clang they
    # cost as much compile time again as in the GCC build.
    clang) dir=test-clang; skip='^$'; tests=OFF
      opts=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTAMSEL_SANITIZE=ON -DTAMSEL_FUZZ=ON) ;;
    # Races need threads: only the executables whose cases start them, or drive the
    # SDL and X11 back ends, are built and run (label "threads").
    tsan) dir=test-tsan; skip='^Ruzo_RealWorld'; select=(-L threads)
      targets=(tamsel_zt_tests tamsel_core_tests tamsel_resources_tests tamsel_decoders_tests
        tamsel_runtime_tests tamsel_sdl2_tests tamsel_x11_tests tamsel_runtime_x11_tests)
      opts=(-DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ -DTAMSEL_TSAN=ON) ;;
    *) echo "unknown build '$b' (gcc, clang, tsan)" >&2; exit 2 ;;
  esac
  echo "== $b"
  build="$root/build/$dir"
  # Line tables are all a sanitizer's report needs: full debug information cost a tenth
  # of the compile time. A warning fails the build, so that none creeps in unseen.
  if ! { cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug "${opts[@]}" \
    -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DTAMSEL_TESTS=$tests -DTAMSEL_BENCH=OFF \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null &&
    cmake --build "$build" -j "$jobs" --target "${targets[@]}" &&
    (cd "$build" && ctest --output-on-failure -j "$jobs" --timeout 600 -E "$skip" "${select[@]}"); }; then
    failed+=("$b")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "failed builds: ${failed[*]}" >&2
  exit 1
fi
