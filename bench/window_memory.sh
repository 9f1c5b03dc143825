#!/usr/bin/env bash
# The window program's peak resident memory (VmHWM) after the title screen, the menu, "N" with
# its plot of F, G and H, F12 (the pictures: PNG and SVG) and Shift+F12 (the PDF too), each run
# in a fresh folder under its own Xvfb; with BEFORE_WINDOW=path/to/plotwell an earlier build
# runs the same keys by turns beside it, and the growth is printed.
#   bash bench/window_memory.sh          (RUNS, default 5; BUILD_DIR, default build/)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
runs=${RUNS:-5}
work=$(mktemp -d /tmp/plotwell-window-memory.XXXXXX)
trap 'rm -rf "$work"' EXIT

if ! command -v xvfb-run >/dev/null || ! command -v xdotool >/dev/null; then
  echo "xvfb-run or xdotool missing (make deps installs them)"
  exit 1
fi
cmake --build "$build" --target plotwell >/dev/null

# Prints the peak in kB of one run of the program $1.
peak() {
  local dir
  dir=$(mktemp -d "$work/run.XXXXXX")
  cp "$root"/data/* "$dir"/
  # The inner script takes its folder and program as $1 and $2.
  # shellcheck disable=SC2016
  xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" bash -c '
    cd "$1" || exit 1
    "$2" >/dev/null 2>&1 &
    pid=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" | head -1)
    type() { xdotool windowfocus --sync "$window" && xdotool key "$@"; }
    sleep 6
    type N
    sleep 2
    type F12
    sleep 1
    type shift+F12
    sleep 1
    awk "/VmHWM/ {print \$2}" /proc/$pid/status
    type Return
    sleep 0.5
    type q
    wait "$pid"' _ "$dir" "$1"
}

median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

: >"$work/now"
: >"$work/before"
for ((i = 0; i < runs; ++i)); do
  peak "$build/bin/plotwell" >>"$work/now"
  if [ -n "${BEFORE_WINDOW:-}" ]; then peak "$BEFORE_WINDOW" >>"$work/before"; fi
done
now=$(median <"$work/now")
printf 'window program, peak resident memory, median of %d runs: %.1f MB\n' "$runs" \
  "$(echo "$now / 1024" | bc -l)"
if [ -n "${BEFORE_WINDOW:-}" ]; then
  before=$(median <"$work/before")
  printf '  before (%s): %.1f MB; growth %.1f MB (aim: at most 5 MB)\n' "$BEFORE_WINDOW" \
    "$(echo "$before / 1024" | bc -l)" "$(echo "($now - $before) / 1024" | bc -l)"
fi
