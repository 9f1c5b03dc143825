#!/usr/bin/env bash
# Runs every fuzz target briefly when clang with libFuzzer is available.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
if ! command -v clang++ >/dev/null 2>&1 || [ -z "$(ls fuzz/*_fuzz.cpp 2>/dev/null)" ]; then
  echo "fuzz smoke: skipped (no clang or no targets)"
  exit 0
fi
jobs=${JOBS:-2}
[ -f build-fuzz/CMakeCache.txt ] || cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DPLOTWELL_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "$jobs" >/dev/null
for target in build-fuzz/bin/*_fuzz; do
  name=$(basename "$target")
  corpus=build-fuzz/corpus/$name
  mkdir -p "$corpus"
  if [ -d "fuzz/seeds/$name" ]; then cp -n fuzz/seeds/"$name"/* "$corpus"/ 2>/dev/null || true; fi
  echo "fuzz smoke: $name for ${seconds}s"
  "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 "$corpus" >"build-fuzz/$name.log" 2>&1 \
    || { tail -50 "build-fuzz/$name.log"; exit 1; }
done
echo "fuzz smoke: passed"
