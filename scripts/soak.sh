#!/usr/bin/env bash
# Plays the gallery under Xvfb for a while with random clicks, drags, keys and page
# changes from a seeded generator, then reports the process's memory and the number
# of live allocations the base library counts, after warm-up and at the end:
#   scripts/soak.sh [minutes] [seed]
# Not part of the tests. The program runs with a probe beside it (tests/soak/), built
# against the build installed into build/release/prefix, which writes the counts.
# Needs xdotool. Exit code 1 when the program died, logged an error or did not end
# cleanly on SIGINT.
set -euo pipefail
if [ -z "${TAMSEL_IN_XVFB:-}" ]; then
  TAMSEL_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$0" "$@"
fi
minutes=${1:-10}
RANDOM=${2:-1}
. "$(dirname "$0")/gallery.sh"
command -v xdotool >/dev/null || { echo "soak.sh needs xdotool (apt-get install xdotool)" >&2; exit 2; }
gallery_build tamsel_pack tamsel_runtime_archive
cmake --install "$build" --prefix "$build/prefix" >/dev/null
pcdir=$(dirname "$(find "$build/prefix" -name tamsel.pc | head -n 1)")
# shellcheck disable=SC2046
c++ -std=c++17 -O2 -o "$build/soak_probe" "$root/tests/soak/soak_probe.cpp" \
  $(PKG_CONFIG_PATH="$pcdir" pkg-config --cflags --libs tamsel)
gallery_program="$build/soak_probe"
work=$(mktemp -d)
export TAMSEL_SOAK_STATS="$work/stats.txt"
trap 'kill "${gallery_pid:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
gallery_start "$work"

rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$gallery_pid/status"; }
# The probe's latest line: the base library's live allocations and bytes in use.
counts() {
  sleep 1.1
  tail -n 1 "$TAMSEL_SOAK_STATS" | awk '{ printf "live allocations %s, %s bytes allocated", $2, $4 }'
}
report() { echo "$1: RSS $(rss_kib) KiB, $(counts)"; }

keys=(a b c x y z 1 2 3 space BackSpace Return Tab Left Right Up Down Home End Delete)
# One random action; most are clicks, some drags, keys and page changes.
act() {
  local roll=$((RANDOM % 100)) x=$((RANDOM % 800)) y=$((RANDOM % 480))
  # The start page's Quit button stays out of reach.
  if [ "$y" -lt 44 ] && [ "$x" -gt 680 ]; then y=$((y + 44)); fi
  if [ "$roll" -lt 60 ]; then
    gallery_click "$x" "$y"
  elif [ "$roll" -lt 75 ]; then
    gallery_move "$x" "$y"
    xdotool mousedown 1
    gallery_move $(((x + RANDOM % 200) % 800)) $(((y + RANDOM % 200) % 480))
    xdotool mouseup 1
  elif [ "$roll" -lt 90 ]; then
    gallery_key "${keys[$((RANDOM % ${#keys[@]}))]}"
  else
    gallery_click "${GALLERY_HOME[@]}"
    sleep 0.8
    # shellcheck disable=SC2046
    gallery_click $(gallery_button_centre $((RANDOM % ${#GALLERY_PAGES[@]})))
    sleep 0.8
  fi
}

alive() { kill -0 "$gallery_pid" 2>/dev/null; }
play_for() {
  local end=$((SECONDS + $1))
  while [ "$SECONDS" -lt "$end" ] && alive; do
    act
    sleep 0.02
  done
}

report "start"
play_for 30
report "after warm-up"
start=$SECONDS
end=$((SECONDS + minutes * 60))
while [ "$SECONDS" -lt "$end" ] && alive; do
  play_for 60
  alive && report "after $(((SECONDS - start) / 60)) min"
done
status=0
if alive; then
  report "end"
  kill -INT "$gallery_pid"
  if wait "$gallery_pid"; then echo "ended cleanly on SIGINT"; else echo "exit code $? after SIGINT"; status=1; fi
else
  wait "$gallery_pid" || true
  echo "THE PROGRAM DIED"; tail -n 20 "$work/Tamsel.log" || true
  status=1
fi
errors=$(grep -c "^ERROR" "$work/Tamsel.log" || true)
echo "error lines in the log: $errors"
if [ "$errors" -gt 0 ]; then
  grep "^ERROR" "$work/Tamsel.log" | sort | uniq -c | sort -rn | head -n 20
  status=1
fi
exit "$status"
