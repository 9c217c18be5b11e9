#!/usr/bin/env bash
# Installs the build into a scratch prefix. PART headers compiles each installed header alone;
# PART consumer builds the consumer program
# against it twice (CMake package, then pkg-config) and runs each build headless on a
# one-button dialog packed with the installed packer; PART application copies the example
# application to a folder of its own, builds it against the prefix and runs it
# headless on its autopilot, without its level bar, with option values it refuses, then
# with a slow sensor until Ctrl-C.
#   install_and_consume.sh BUILD_DIR SCRATCH_PARENT C_COMPILER CXX_COMPILER PART
set -euo pipefail
build=$1 parent=$2 cc=$3 cxx=$4 part=$5
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$parent"
scratch=$(cd "$(mktemp -d "$parent/install_XXXXXX")" && pwd)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix

# Each part installs into a prefix of its own, one at a time: an install writes its
# manifest into the build folder, which the other part's install would write over.
flock "$build/install_and_consume.lock" cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/Tamsel bin/tamsel_pack include/tamsel/core/CGUIObject.h share/tamsel/lsan.supp share/tamsel/tsan.supp; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f" >&2; exit 1; }
done

launcher=() ccache=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache) ccache=(ccache); fi
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

if [ "$part" = headers ]; then
  # Every installed header compiles alone, as an application's first include of it does: one
  # syntax check of a one-line file per header, side by side.
  pcdir=$(dirname "$(find "$prefix" -name tamsel.pc | head -n 1)")
  flags=$(PKG_CONFIG_PATH="$pcdir" pkg-config --cflags tamsel)
  export cxx flags
  failed=$(cd "$prefix/include/tamsel" && find . -name '*.h' | sed 's|^\./||' | sort |
    xargs -P "$(nproc)" -I{} sh -c \
      'printf "#include <%s>\n" "$1" | "$cxx" -std=c++17 -fsyntax-only -x c++ $flags - >/dev/null 2>&1 || echo "$1"' \
      sh {})
  count=$(find "$prefix/include/tamsel" -name '*.h' | wc -l)
  if [ -n "$failed" ]; then
    echo "installed headers that do not compile alone:" >&2
    for h in $failed; do
      echo "== $h" >&2
      # shellcheck disable=SC2086
      printf '#include <%s>\n' "$h" | "$cxx" -std=c++17 -fsyntax-only -x c++ $flags - 2>&1 | head -n 5 >&2 || true
    done
    exit 1
  fi
  echo "installed headers: each of $count compiles alone"
  exit 0
fi

if [ "$part" = consumer ]; then
  "$prefix/bin/tamsel_pack" "$scratch/consumer.res" \
    "TamselConfig.xml=$here/consumer/TamselConfig.xml" "Dialog.xml=$here/consumer/Dialog.xml"

  cmake -S "$here/consumer" -B "$scratch/with_cmake" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" "${launcher[@]}" \
    -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
  cmake --build "$scratch/with_cmake" >"$scratch/build.txt" 2>&1 || { cat "$scratch/build.txt" >&2; exit 1; }

  pcdir=$(dirname "$(find "$prefix" -name tamsel.pc | head -n 1)")
  mkdir -p "$scratch/with_pkgconfig"
  # shellcheck disable=SC2046
  "${ccache[@]}" "$cxx" -std=c++17 -c -o "$scratch/with_pkgconfig/consumer.o" "$here/consumer/consumer.cpp" \
    $(PKG_CONFIG_PATH="$pcdir" pkg-config --cflags tamsel)
  # shellcheck disable=SC2046
  "$cxx" -o "$scratch/with_pkgconfig/consumer" "$scratch/with_pkgconfig/consumer.o" \
    $(PKG_CONFIG_PATH="$pcdir" pkg-config --libs tamsel)

  for way in with_cmake with_pkgconfig; do
    (cd "$scratch/$way" && ./consumer --resourcefile "$scratch/consumer.res" >output.txt 2>&1) || {
      echo "the consumer built $way failed:" >&2; cat "$scratch/$way/output.txt" >&2; exit 1; }
    grep -q "consumer: the button was loaded" "$scratch/$way/output.txt"
    echo "consumer built $way: ran"
  done
  exit 0
fi

# The example application as an engineer takes it: copied out, built with the
# CMake package (warning-free, as it is to be copied), its description files
# packed by its own build.
app=$scratch/application
cp -r "$here/../../examples/application" "$app"
cmake -S "$app" -B "$app/build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="-Wall -Wextra -Werror" \
  -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" "${launcher[@]}" \
  -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$app/build" >"$scratch/app_build.txt" 2>&1 || { cat "$scratch/app_build.txt" >&2; exit 1; }
# With the installed suppression list, as the guide says, not the source tree's.
(cd "$app/build" && LSAN_OPTIONS="suppressions=$prefix/share/tamsel/lsan.supp:print_suppressions=0" \
  timeout 300 ./application --autopilot --resourcefile application.res >output.txt 2>&1) || {
  echo "the example application failed:" >&2; cat "$app/build/output.txt" >&2; exit 1; }
# Its root's hook, its command from the dialog (three presses), its control
# following the worker's entry, each said once, and its end by the Quit button; nothing refused (a font not
# packed or not listed is an ERROR line too).
for line in "INFO: application: Greet called with hello" "INFO: application: counted 3" \
  "INFO: application: the bar shows [0-9]*, as the pool holds, after counting 3"; do
  [ "$(grep -cx "$line" "$app/build/output.txt")" = 1 ] || {
    echo "the example application did not log '$line' once:" >&2; cat "$app/build/output.txt" >&2; exit 1; }
done
if grep -q "ERROR: " "$app/build/output.txt"; then
  echo "the example application logged errors:" >&2; cat "$app/build/output.txt" >&2; exit 1
fi
echo "example application: ran"

# A root whose constructor throws after starting its worker (here: its dialog lacks the bar) stops
# and joins the worker: the start-up ends with the exception's text and 1, not with std::terminate.
nobar=$scratch/nobar
mkdir -p "$nobar"
sed 's|<ObjectID>20</ObjectID>|<ObjectID>21</ObjectID>|' "$app/App.xml" >"$nobar/App.xml"
entries=("App.xml=$nobar/App.xml")
for f in TamselConfig.xml datapool.xml properties_P.xml fonts_F.xml; do entries+=("$f=$app/$f"); done
"$prefix/bin/tamsel_pack" "$nobar/nobar.res" "${entries[@]}" >/dev/null
status=0
(cd "$nobar" && LSAN_OPTIONS="suppressions=$prefix/share/tamsel/lsan.supp:print_suppressions=0" \
  timeout 120 "$app/build/application" --resourcefile nobar.res >output.txt 2>&1) || status=$?
last="ERROR: An unrecoverable error occurred. Executing clean shutdown. (the dialog has no level bar (object 20))"
if [ "$status" != 1 ] || [ "$(tail -n 1 "$nobar/output.txt")" != "$last" ]; then
  echo "the example application without its bar ended with $status, not 1 after '$last':" >&2
  cat "$nobar/output.txt" >&2; exit 1
fi
echo "example application: a throw after its worker's start ends the start-up with its text"

# The application's own option is read whole, within its range, or named with its value, as
# Tamsel's own are; the line goes to standard error.
for period in "" abc -5 0 3600001 99999999999 5x; do
  args=(--period); line="ERROR: Option '--period' needs a value."
  if [ -n "$period" ]; then
    args+=("$period"); line="ERROR: Option '--period' needs a whole number from 1 to 3600000, not '$period'."
  fi
  status=0
  (cd "$app/build" && ./application "${args[@]}" >output.txt 2>errors.txt) || status=$?
  if [ "$status" != 2 ] || [ "$(cat "$app/build/errors.txt")" != "$line" ]; then
    echo "the example application given '${args[*]}' ended with $status, not 2 after '$line':" >&2
    cat "$app/build/errors.txt" "$app/build/output.txt" >&2; exit 1
  fi
done

# Its usage names it and its own options, after Tamsel's.
status=0
(cd "$app/build" && ./application --help >output.txt 2>&1) || status=$?
usage=$(grep -c -x -e "INFO: Usage:  application \[options\]" -e "INFO:      --config <filename>: .*" \
  -e "INFO:      --autopilot: .*" -e "INFO:      --period <ms>: .*" "$app/build/output.txt" || true)
if [ "$status" != 0 ] || [ "$usage" != 4 ] || grep -q "Usage:  Tamsel" "$app/build/output.txt"; then
  echo "the example application's usage (exit $status) does not name it and its options:" >&2
  cat "$app/build/output.txt" >&2; exit 1
fi
echo "example application: its usage names it and its options"

# Read once in 30 s, as a slow sensor is, the worker still ends at once when the program quits:
# the stop wakes it from its wait. Ctrl-C quits the loop as Escape does, once the root is up.
slow="$app/build/slow.txt"
(cd "$app/build" && LSAN_OPTIONS="suppressions=$prefix/share/tamsel/lsan.supp:print_suppressions=0" \
  exec ./application --period 30000 --resourcefile application.res >"$slow" 2>&1) &
pid=$!
until grep -q "INFO: application: the sensor is read every 30000 ms" "$slow"; do
  kill -0 "$pid" 2>/dev/null || { echo "the example application ended before its root was up:" >&2; cat "$slow" >&2; exit 1; }
  sleep 0.05
done
sent=$(date +%s%N)
kill -INT "$pid"
status=0
wait "$pid" || status=$?
ms=$((($(date +%s%N) - sent) / 1000000))
# Well inside the period: a worker that slept it out would take 30 s.
if [ "$status" != 0 ] || [ "$ms" -ge 10000 ]; then
  echo "the example application took $ms ms to end on Ctrl-C (exit $status):" >&2; cat "$slow" >&2; exit 1
fi
echo "example application: ended $ms ms after Ctrl-C with its sensor read every 30 s"
