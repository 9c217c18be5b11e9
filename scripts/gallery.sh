# What the scripts that play the gallery share; sourced, not run.
# The program runs in an X server of its own (the caller re-runs itself under
# xvfb-run) and is played through XTest with xdotool.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$root/scripts/deps.sh"

# The start page's buttons, in order, with the names of their pages. Button i
# stands at (40 + 250 * (i % 3), 64 + 92 * (i / 3)), 220 x 70 (examples/tamsel_gallery_gen.cpp).
GALLERY_PAGES=(buttons values text lists containers data keyboards animations layouts behaviours commands datapool)
GALLERY_HOME=(53 22)

gallery_button_centre() {
  local i=$1
  echo $((150 + 250 * (i % 3))) $((99 + 92 * (i / 3)))
}

# Builds the optimised program, the packed gallery and the further targets named
# into build/release.
gallery_build() {
  tamsel_install_deps
  export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
  build="$root/build/release"
  gallery_program="$build/src/Tamsel"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAMSEL_TESTS=OFF -DTAMSEL_BENCH=OFF >/dev/null
  cmake --build "$build" -j "${TAMSEL_JOBS:-$(nproc)}" --target Tamsel tamsel_gallery "$@" >/dev/null
}

# Starts the program in the directory $1 (its log and screenshots land there) and
# waits for its window: sets gallery_pid and gallery_window.
gallery_start() {
  local dir=$1
  (cd "$dir" && exec "$gallery_program" --resourcefile "$build/examples/gallery.res" >stdout.txt 2>&1) &
  gallery_pid=$!
  gallery_window=""
  for _ in $(seq 1 300); do
    gallery_window=$(xdotool search --onlyvisible --pid "$gallery_pid" 2>/dev/null | head -n 1 || true)
    [ -n "$gallery_window" ] && break
    sleep 0.1
  done
  [ -n "$gallery_window" ] || { echo "the gallery's window did not appear" >&2; return 1; }
  # Without a window manager the key focus follows the pointer.
  gallery_move 400 300
  sleep 0.5
}

gallery_move() { xdotool mousemove --window "$gallery_window" "$1" "$2"; }
gallery_click() { gallery_move "$1" "$2"; xdotool click 1; }
gallery_key() { xdotool key "$1"; }

# Presses F1 until the next screenshot is there whole; prints its path.
gallery_screenshot() {
  local dir=$1 count=0
  while [ -e "$dir/screenshot_$count.bmp" ]; do count=$((count + 1)); done
  local shot="$dir/screenshot_$count.bmp"
  for _ in 1 2 3; do
    gallery_key F1
    for _ in $(seq 1 50); do
      if [ -s "$shot" ] && [ "$(stat -c %s "$shot")" -ge $((800 * 480 * 4)) ]; then
        sleep 0.2
        echo "$shot"
        return 0
      fi
      sleep 0.1
    done
  done
  echo "no screenshot appeared" >&2
  return 1
}
