#!/usr/bin/env bash
# The install script's groups, read with --dry-run, and what make run, make install and make test
# install and build: the window program's group holds its libraries and none of the test tools,
# every group together is what a call without a group installs, and a tree configured without
# the test libraries still configures, with only the programs in it.
#   bash tests/setup/install_groups_test.sh SOURCE_DIR WORK_DIR
set -euo pipefail
root=$1
work=$2
mkdir -p "$work"
script=$root/scripts/install-deps.sh
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
group() { bash "$script" --dry-run "$@"; }
has() { grep -qx "$2" <<<"$1"; }

run=$(group run)
for p in cmake pkg-config build-essential libsdl2-dev libcairo2-dev libpng-dev; do
  has "$run" "$p" || fail "the run group lacks $p"
done
test_group=$(group test)
for p in emscripten chromium nodejs clang libclang-rt-14-dev libgtest-dev libbenchmark-dev \
  xvfb xdotool x11-utils librsvg2-bin poppler-utils man-db locales clang-tidy shellcheck \
  clang-format; do
  has "$test_group" "$p" || fail "the test group lacks $p"
  has "$run" "$p" && fail "the run group installs $p, which only the tests need"
done
for g in web lint; do
  extra=$(comm -23 <(group "$g") <(echo "$test_group"))
  [ -z "$extra" ] || fail "make test runs what the $g group installs, but the test group lacks: $extra"
done
[ "$(group)" = "$(group run test web lint bench fonts docs)" ] ||
  fail "without a group the script does not install every group"

status=0
bash "$script" --dry-run nonsense >/dev/null 2>"$work.err" || status=$?
[ "$status" -eq 64 ] || fail "an unknown group exits $status, not 64"
grep -q "unknown group nonsense" "$work.err" || fail "an unknown group is not named: $(cat "$work.err")"
rm -f "$work.err"

# Every package named is one that apt knows (after the script's own apt-get update).
if apt-cache show cmake >/dev/null 2>&1; then
  # One look-up for all; only a failed one is repeated package by package, to name it.
  # shellcheck disable=SC2046
  if ! apt-cache show --no-all-versions $(group) >/dev/null 2>&1; then
    for p in $(group); do
      apt-cache show --no-all-versions "$p" >/dev/null 2>&1 || fail "apt knows no package $p"
    done
  fi
fi

# What each make target installs and builds, as make would run it.
steps() { make -s -n -C "$root" "$1" BUILD="$work/tree" JOBS=1; }
for target in run install; do
  s=$(steps "$target")
  grep -qx "bash scripts/install-deps.sh run" <<<"$s" || fail "make $target does not install the run group"
  grep -q "install-deps.sh test" <<<"$s" && fail "make $target installs the test group"
  grep -q "cmake --build $work/tree -j 1 --target plotwell plotwell-replay plotwell_build_data$" \
    <<<"$s" || fail "make $target does not build only the programs: $s"
done
s=$(steps test)
for g in test web; do
  grep -qx "bash scripts/install-deps.sh $g" <<<"$s" || fail "make test does not install the $g group"
done
grep -qx "bash scripts/install-deps.sh" "$root/.ci/run" || fail ".ci/run does not install every group"
# The quick loop builds one folder's test program and runs its label, in the Release tree only.
s=$(make -s -n -C "$root" check L=plot BUILD="$work/tree" JOBS=1)
grep -q "cmake --build $work/tree -j 1 --target test_plot$" <<<"$s" || fail "make check L=plot builds more than test_plot: $s"
grep -q "ctest .*-L '^plot\$'" <<<"$s" || fail "make check L=plot does not run the plot label: $s"
# The work folder itself may lie in another tree (the sanitizer tree runs this test too).
grep -qE "build-asan|build-web|fuzz" <<<"${s//$work/}" && fail "make check builds another tree: $s"

# A machine with only the run group: no GoogleTest, no Google Benchmark.
rm -rf "$work/tree"
if cmake -S "$root" -B "$work/tree" -DCMAKE_BUILD_TYPE=Release -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$work.log" 2>&1; then
  targets=$(cmake --build "$work/tree" --target help)
  for t in plotwell plotwell-replay; do
    grep -q "\.\.\. $t$" <<<"$targets" || fail "the tree without test libraries has no $t"
  done
  grep -q "\.\.\. test_" <<<"$targets" && fail "the tree without test libraries has test programs"
else
  fail "configuring without the test libraries failed: $(tail -5 "$work.log")"
fi
rm -rf "$work/tree" "$work.log"

echo "install groups: $failures failed"
[ "$failures" -eq 0 ]
