#!/usr/bin/env bash
# The shot check: two builds of the replay tool must draw the same screens. Each runs the same
# key script on the same cases (the standard set, the dense case of the comparison, and COUNT
# random cases of bench/compare/random_case.cpp, a random rotation among them now and then),
# and every screenshot must hold the same pixels, every SVG picture, trace read-out and text
# dump the same bytes. Run it for every change that touches drawing or numbers, against a
# build of the code before it:
#   bash bench/shot_check.sh BEFORE_REPLAY [AFTER_REPLAY]
# AFTER_REPLAY defaults to build/bin/plotwell-replay (BUILD_DIR); COUNT (default 300) sets the
# number of random cases, FIRST_SEED (default 1) the first seed.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
before=${1:?usage: shot_check.sh BEFORE_REPLAY [AFTER_REPLAY]}
after=${2:-$build/bin/plotwell-replay}
count=${COUNT:-300}
first=${FIRST_SEED:-1}
work=$(mktemp -d /tmp/plotwell-shots.XXXXXX)
trap 'rm -rf "$work"' EXIT
cmake --build "$build" --target compare_random_case compare_same_pixels compare_dense_set \
  >/dev/null
bin=$build/bin

# A plot of F, G and H with its picture, a trace with its searches and a zoom, the three other
# plot commands, and the patterns, whose figures the rose of the title screen draws too.
keys='N{shot n.png}{svg n.svg}{right}{right}{right}{shot t.png}{readout t.txt}z{readout z.txt}'
keys+='m{readout m.txt}x{readout x.txt}i{readout i.txt}s{readout s.txt}a{readout a.txt}'
keys+='+{shot zoom.png}{svg zoom.svg}-{shot out.png}{esc}{enter}L{shot l.png}{enter}'
keys+='M{shot m.png}{enter}O{shot o.png}{svg o.svg}{enter}P{shot p1.png}{busy}{enter}'
keys+='{shot p2.png}{enter}{text menu.txt}q'

cases=(standard dense)
for ((seed = first; seed < first + count; ++seed)); do cases+=("$seed"); done
differ=0 files=0
for name in "${cases[@]}"; do
  for side in before after; do
    folder=$work/$name/$side
    mkdir -p "$folder"
    cp "$root"/data/* "$folder"/
    case $name in
      standard) ;;
      dense) "$bin/compare_dense_set" "$folder/DEFAULT.TPW" ;;
      *) "$bin/compare_random_case" "$name" "$folder" ;;
    esac
    tool=$before
    [ "$side" = after ] && tool=$after
    status=0
    (cd "$folder" && "$tool" --keys "$keys" >stdout.txt 2>&1) || status=$?
    echo "$status" >"$folder/status.txt"
  done
  for file in "$work/$name/before"/*; do
    base=$(basename "$file")
    other=$work/$name/after/$base
    files=$((files + 1))
    if [ ! -e "$other" ]; then
      echo "case $name: $base is missing after"
      differ=$((differ + 1))
    elif [[ $base == *.png ]]; then
      if ! cmp -s "$file" "$other" && ! "$bin/compare_same_pixels" "$file" "$other" >/dev/null; then
        echo "case $name: $base: $("$bin/compare_same_pixels" "$file" "$other" || true)"
        differ=$((differ + 1))
      fi
    elif ! cmp -s "$file" "$other"; then
      echo "case $name: $base differs"
      differ=$((differ + 1))
    fi
  done
  rm -rf "${work:?}/$name"
done
echo "${#cases[@]} cases, $files files compared, $differ differ"
[ "$differ" = 0 ]
