#!/usr/bin/env bash
# What make install gives the desktop, staged in WORK_DIR: the icons at every size and the
# scalable drawing, both man pages (read with man -l, and found by man by name) listing every
# word of the key scripts and every exit status of the replay tool, and, under a private X
# server, the window's icon property and its picture keys.
#   bash tests/setup/desktop_test.sh SOURCE_DIR BUILD_DIR WORK_DIR
set -euo pipefail
root=$1
build=$2
work=$3
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

rm -rf "$work" && mkdir -p "$work"
DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >/dev/null
share=$work/stage/usr/share

# A PNG's width and height, from its header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }'; }
for size in 16 32 48 64 128 256; do
  icon=$share/icons/hicolor/${size}x${size}/apps/plotwell.png
  if [ ! -f "$icon" ]; then fail "no ${size}x${size} icon"; continue; fi
  [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $(png_size "$icon")"
done
svg=$share/icons/hicolor/scalable/apps/plotwell.svg
rsvg-convert -w 512 -h 512 "$svg" -o "$work/large.png" || fail "the scalable icon does not render"
grep -qx "Icon=plotwell" "$share/applications/plotwell.desktop" || fail "the menu entry names no icon"

# Each page as man shows it, with groff's warnings.
pages=(plotwell plotwell-replay)
for page in "${pages[@]}"; do
  file=$share/man/man1/$page.1
  [ -f "$file" ] || { fail "no man page $page"; continue; }
  MANWIDTH=100 man --warnings -l "$file" >"$work/$page.txt" 2>"$work/$page.err" || fail "man -l $page failed"
  if [ -s "$work/$page.err" ]; then fail "man -l $page warns: $(cat "$work/$page.err")"; fi
  MANPATH=$share/man MANWIDTH=100 man "$page" >"$work/$page.by-name" 2>&1 || fail "man $page finds nothing"
  cmp -s "$work/$page.txt" "$work/$page.by-name" || fail "man $page shows another page than $file"
done

# Every word the key scripts know (each one-word string of the parser) and every exit status the
# replay tool's help names.
words=$(grep -oE '"[a-z][a-z0-9]*"' "$root/src/hosts/key_script.cpp" | tr -d '"' | sort -u)
statuses=$(sed -n '/^Exit status/,$p' <("$build/bin/plotwell-replay" --help) | grep -oE '\b[0-9]+\b' | sort -u)
if [ -z "$words" ] || [ -z "$statuses" ]; then fail "no script words or exit statuses found"; fi
for page in "${pages[@]}"; do
  for w in $words; do grep -qw -- "$w" "$work/$page.txt" || fail "man $page does not name {$w}"; done
  for n in $statuses; do grep -qw -- "$n" "$work/$page.txt" || fail "man $page does not name exit status $n"; done
done

# The window's icon, as the window manager reads it.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
client=""
trap 'kill $client $server 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
DISPLAY=":$(head -1 "$work/display")"
export DISPLAY
mkdir "$work/folder" && cp "$root"/data/* "$work/folder"
# The C locale's paper is A4.
env -u LC_ALL LC_PAPER=C "$build/bin/plotwell" --dir "$work/folder" >/dev/null 2>&1 &
client=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$client" | head -1 || true)
if [ -z "$window" ]; then
  fail "the window did not open"
else
  icon=$(xprop -id "$window" _NET_WM_ICON)
  grep -q "Icon (48 x 48)" <<<"$icon" || fail "the window's _NET_WM_ICON is not the 48 x 48 icon: $(head -2 <<<"$icon")"
  # The picture keys the operating instructions name: F12 and PrintScreen write the PNG and
  # the SVG, Shift+F12 the PDF too (on A4 in this locale), Ctrl+F12 the pictures for paper,
  # each under the next number.
  wait_for() { for _ in $(seq 100); do [ -s "$work/folder/$1" ] && return 0; sleep 0.1; done; return 1; }
  number=0
  for key in F12 Print shift+F12 ctrl+F12 ctrl+shift+F12; do
    number=$((number + 1))
    xdotool windowfocus --sync "$window" key "$key"
    for ext in PNG SVG $([[ $key == *shift* ]] && echo PDF); do
      wait_for "PLOT000$number.$ext" || fail "$key wrote no PLOT000$number.$ext"
    done
  done
  pictures=$work/folder/PLOT000
  [ -e "${pictures}1.PDF" ] && fail "F12 wrote a PDF"
  pdfinfo "${pictures}3.PDF" 2>/dev/null | grep -q "Page size:.*(A4)" || fail "Shift+F12's PDF is not on A4"
  white='<rect width="1280" height="960" fill="#ffffff"/>'
  grep -qF "$white" "${pictures}4.SVG" || fail "Ctrl+F12's SVG has no white background"
  grep -qF "$white" "${pictures}1.SVG" && fail "F12's SVG has a white background"
fi

echo "desktop: $failures failed"
[ "$failures" -eq 0 ]
