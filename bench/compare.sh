#!/usr/bin/env bash
# The whole-process comparison: Plotwell's replay tool (Release) for "N, shot, quit" against
# gnuplot's png terminal on the same curves and against a bare static C++ program, and its start
# to the first key wait against an empty static process, each on a later start (the folder
# already holds both sets) and on the first (a fresh folder); the dense case (x, sin x and
# their sum at PointCount 1000) against gnuplot at 1000 samples; instruction counts by part;
# the plot loop per sample and function; the window program's peak resident memory under Xvfb.
#   bash bench/compare.sh            (make bench-compare)
# RUNS (default 21) sets the number of interleaved runs; BUILD_DIR the build folder (default
# build/, configured as Release, as make build makes it);
# BEFORE_REPLAY another build of plotwell-replay to time in the same turns (before and after a cut).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
runs=${RUNS:-21}
jobs=${JOBS:-4}
work=$(mktemp -d /tmp/plotwell-compare.XXXXXX)
trap 'rm -rf "$work"' EXIT

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$jobs" --target plotwell plotwell-replay bench_plot \
  compare_bare_plot compare_empty_process compare_runner compare_dense_set >/dev/null
bin=$build/bin
# Every timed program runs from a copy made here, the build's and the earlier one alike: a
# program the linker has just written runs 10 to 20 % slower from those pages of the page cache
# than the same bytes copied, which would favour whichever of two builds was linked first.
programs=$work/programs
mkdir -p "$programs"
for program in plotwell-replay compare_bare_plot compare_empty_process; do
  cp "$bin/$program" "$programs/$program"
done
before=
if [ -n "${BEFORE_REPLAY:-}" ]; then
  before=$programs/before-plotwell-replay
  cp "$BEFORE_REPLAY" "$before"
fi

echo "== machine"
echo "  $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), $(nproc) cores," \
  "load $(cut -d' ' -f1-3 /proc/loadavg), $(uname -sr)"
libraries=$({ ldd "$bin/plotwell-replay" 2>/dev/null || true; } | grep -c '=>' || true)
echo "  commit $(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo unknown)," \
  "plotwell-replay: $([ "$libraries" = 0 ] && echo "linked statically" || echo "$libraries shared libraries")"

gnuplot_scripts=-
if command -v gnuplot >/dev/null; then
  gnuplot_scripts=$root/bench/compare
else
  echo "  gnuplot is not installed (make deps installs it): its cases are left out"
fi

echo "== whole process"
"$bin/compare_runner" "$runs" "$root/data" "$work/runs" "$programs/plotwell-replay" \
  "$programs/compare_bare_plot" "$programs/compare_empty_process" "$bin/compare_dense_set" \
  "$gnuplot_scripts" ${before:+"$before"} | sed 's/^/  /'
echo "  (first run's pictures: kept only while the script runs, in $work/runs)"
# The same without the disk: start-up's fsyncs of STANDARD.TPW, DEFAULT.TPW and their folder
# cost little on tmpfs, which shows what the rest of the run costs.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  shm=$(mktemp -d /dev/shm/plotwell-compare.XXXXXX)
  echo "== whole process, fresh folders on tmpfs (/dev/shm)"
  "$bin/compare_runner" "$runs" "$root/data" "$shm" "$programs/plotwell-replay" \
    "$programs/compare_bare_plot" "$programs/compare_empty_process" "$bin/compare_dense_set" \
    "$gnuplot_scripts" ${before:+"$before"} | sed 's/^/  /'
  rm -rf "$shm"
fi

# Instruction counts by part of "N, shot, quit" on a later start, in the folder the first start
# made, and of the dense case.
echo "== instructions of the same runs, by part (callgrind, later start)"
if command -v valgrind >/dev/null; then
  mkdir -p "$work/callgrind"
  cp "$root"/data/* "$work/callgrind"/
  # The first start writes both sets (and ends with status 125: the keys are used up).
  status=0
  "$bin/plotwell-replay" --dir "$work/callgrind" --keys '' >/dev/null 2>&1 || status=$?
  [ "$status" = 125 ] || echo "  the first start ended with status $status"
  # The inclusive count of the first function that matches (0 when the compiler inlined it),
  # and the self counts of every memset variant.
  count() {
    { grep -m1 -E "$1" "$work/inclusive.txt" || true; } | awk '{gsub(",", "", $1); n = $1} END {print n + 0}'
  }
  show() { printf '  %-52s %12s\n' "$1" "$(echo "$2" | sed ':a;s/\B[0-9]\{3\}\>/,&/;ta')"; }
  profile() {
    (cd "$work/callgrind" && valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" \
      "$bin/plotwell-replay" --keys 'N{shot x.png}{enter}q' >/dev/null 2>&1)
    callgrind_annotate --inclusive=yes --threshold=100 "$work/callgrind.out" >"$work/inclusive.txt"
    callgrind_annotate --threshold=100 "$work/callgrind.out" >"$work/self.txt"
    local plot png
    plot=$(count 'plot::PlotCommand')
    png=$(count '::WritePng[(]')
    show "whole run" "$(count 'PROGRAM TOTALS')"
    show "title screen" "$(count 'ShowTitleScreen')"
    show "  of which its flood fills" "$(count 'Painter::FloodFill')"
    show "PlotCommand, less the shot taken at its key wait" "$((plot - png))"
    show "PNG writing (the shot)" "$png"
    show "outside main (loader, start-up and exit)" \
      "$(($(count 'PROGRAM TOTALS') - $(count '[?]{3}:main ')))"
    show "memset, self, every caller (overlaps the parts)" \
      "$(grep -E 'memset' "$work/self.txt" | awk '{gsub(",", "", $1); n += $1} END {print n + 0}')"
  }
  echo "  standard set"
  profile
  echo "  dense case"
  "$bin/compare_dense_set" "$work/callgrind/DEFAULT.TPW"
  profile
else
  echo "  valgrind missing: left out"
fi

echo "== plot loop, PointCount 1001"
"$bin/bench_plot" --benchmark_filter=PlotLoop --benchmark_min_time=0.2 2>/dev/null |
  grep -E '^(BM_|-|Benchmark)' | sed 's/^/  /'

echo "== window program under Xvfb"
if command -v xvfb-run >/dev/null && command -v xdotool >/dev/null; then
  BUILD_DIR="$build" RUNS=3 bash "$root/bench/window_memory.sh" | sed 's/^/  /'
  echo "  (aim: at most 15 MB)"
else
  echo "  xvfb-run or xdotool missing: left out"
fi
