#!/usr/bin/env bash
# Renders every page of the gallery under Xvfb through the program's own
# screenshot key (F1) and writes them as PNG files into docs/gallery/:
#   scripts/screenshots.sh
set -euo pipefail
if [ -z "${TAMSEL_IN_XVFB:-}" ]; then
  TAMSEL_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$0" "$@"
fi
. "$(dirname "$0")/gallery.sh"
gallery_build
out="$root/docs/gallery"
mkdir -p "$out"
work=$(mktemp -d)
trap 'kill "${gallery_pid:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
gallery_start "$work"
sleep 1
python3 "$root/scripts/bmp_to_png.py" "$(gallery_screenshot "$work")" "$out/start.png"
for i in "${!GALLERY_PAGES[@]}"; do
  # shellcheck disable=SC2046
  gallery_click $(gallery_button_centre "$i")
  # The transition, then a moment for what plays by itself.
  sleep 1.5
  python3 "$root/scripts/bmp_to_png.py" "$(gallery_screenshot "$work")" "$out/${GALLERY_PAGES[$i]}.png"
  gallery_click "${GALLERY_HOME[@]}"
  sleep 1.2
done
echo "Wrote $(ls "$out" | wc -l) screenshots into $out"
