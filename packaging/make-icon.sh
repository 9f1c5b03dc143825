#!/usr/bin/env bash
# Makes packaging/plotwell.png, the program's icon, from its own title screen: the window
# program runs on a private X server, F12 writes the title screen as PLOT0001.PNG while it is
# shown, and the first letter of the title's "Plotwell" is cut out of it and made a 128 x 128
# square.
# Needs a built tree (build/bin/plotwell), Xvfb, xdotool and ImageMagick's convert.
#   bash packaging/make-icon.sh [BUILD]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
program="$root/${1:-build}/bin/plotwell"
work=$(mktemp -d)
server=""
client=""
cleanup() {
  [ -n "$client" ] && kill "$client" 2>/dev/null
  [ -n "$server" ] && kill "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

cp "$root"/data/* "$work/"
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
DISPLAY=":$(head -1 "$work/display")"
export DISPLAY

(cd "$work" && exec "$program") &
client=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Plotwell')
# The rose pattern comes first; the title stays for three seconds after it.
sleep 1.5
xdotool windowfocus --sync "$window" key F12
for _ in $(seq 50); do [ -s "$work/PLOT0001.PNG" ] && break; sleep 0.1; done

# The screenshot is brought to the 640 x 350 of the screen first. The capital P of "Plotwell"
# covers columns 173 to 211 and rows 179 to 252 there. It is cut out with a margin (58 x 88
# pixels), stretched to the 4:3 shape the screen is shown at (each row 480/350 as tall as a
# column is wide), centred on a square of the title's brown, and its one-pixel strokes are
# thickened so that they survive the scaling down to 128 x 128.
convert "$work/PLOT0001.PNG" -filter point -resize 640x350\! -crop 58x88+163+171 +repage \
  -filter point -resize 232x483\! -background "#AA5500" -gravity center -extent 483x483 \
  -morphology Dilate Disk:2 -filter box -resize 128x128 "$root/packaging/plotwell.png"
echo "wrote packaging/plotwell.png"
