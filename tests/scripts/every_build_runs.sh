#!/usr/bin/env bash
# scripts/test.sh against stand-ins for cmake and ctest: a build whose compile or tests fail
# leaves the others to run, and the run ends non-zero naming the failed builds.
#   every_build_runs.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/tree/scripts" "$scratch/bin"
cp "$source_dir/scripts/test.sh" "$scratch/tree/scripts/"
echo 'tamsel_install_deps() { :; }' >"$scratch/tree/scripts/deps.sh"
# The stand-ins note what ran where, and fail where FAIL_BUILD and FAIL_TESTS say.
cat >"$scratch/bin/cmake" <<'STAND_IN'
#!/usr/bin/env bash
if [ "$1" = --build ]; then
  echo "build $(basename "$2")" >>"$LOG"
  [ "$(basename "$2")" != "$FAIL_BUILD" ]
  exit
fi
# Configuring makes the build folder.
while [ $# -gt 0 ] && [ "$1" != -B ]; do shift; done
mkdir -p "$2"
STAND_IN
cat >"$scratch/bin/ctest" <<'STAND_IN'
#!/usr/bin/env bash
echo "tests $(basename "$PWD")" >>"$LOG"
[ "$(basename "$PWD")" != "$FAIL_TESTS" ]
STAND_IN
chmod +x "$scratch/bin/cmake" "$scratch/bin/ctest"

fault=0
# Runs the script with the failures given; checks its exit code, what ran and the last line.
expect() {
  local fail_build=$1 fail_tests=$2 code=$3 ran=$4 last=$5
  : >"$scratch/log"
  local got=0
  PATH="$scratch/bin:$PATH" LOG="$scratch/log" FAIL_BUILD=$fail_build FAIL_TESTS=$fail_tests \
    bash "$scratch/tree/scripts/test.sh" >"$scratch/out" 2>&1 || got=$?
  local what="build '$fail_build' failing, tests of '$fail_tests' failing"
  if [ "$got" != "$code" ]; then
    echo "$what: exit code $got, not $code" >&2; fault=1
  fi
  if [ "$(tr '\n' ' ' <"$scratch/log")" != "$ran" ]; then
    echo "$what: ran '$(tr '\n' ' ' <"$scratch/log")', not '$ran'" >&2; fault=1
  fi
  if [ "$(tail -n 1 "$scratch/out")" != "$last" ]; then
    echo "$what: ended on '$(tail -n 1 "$scratch/out")', not '$last'" >&2; fault=1
  fi
}

every="build test tests test build test-clang tests test-clang build test-tsan tests test-tsan "
expect none none 0 "$every" "== tsan"
expect none test 1 "$every" "failed builds: gcc"
expect test-clang test 1 "build test tests test build test-clang build test-tsan tests test-tsan " \
  "failed builds: gcc clang"
expect test-tsan none 1 "build test tests test build test-clang tests test-clang build test-tsan " \
  "failed builds: tsan"
exit $fault
