#!/usr/bin/env bash
# The checks of make lint, each naming what it found: the C++ formatting (clang-format with the
# root .clang-format), the shell scripts (shellcheck), the page's and the tests' JavaScript
# (node --check) and the C++ of src/ (clang-tidy, .clang-tidy's checks). Every check runs, and
# the script fails if any found something.
#   bash scripts/lint.sh [BUILD]   (the tree whose compile database clang-tidy reads: build/)
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
failed=()

# The C++ of every program, library, test, benchmark and fuzzer.
format_dirs=(src tools tests bench fuzz)
bad=$(find "${format_dirs[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) | sort |
  while read -r f; do clang-format --style=file "$f" | cmp -s - "$f" || echo "$f"; done)
if [ -n "$bad" ]; then
  echo "clang-format would change these files (make format fixes them):"
  while read -r f; do echo "  $f"; done <<<"$bad"
  failed+=(clang-format)
else
  echo "lint: $(clang-format --version | sed 's/.*version \([0-9.]*\).*/clang-format \1/'): no differences"
fi

mapfile -t scripts < <({ find scripts bench packaging -maxdepth 1 -name '*.sh'; find tests -name '*.sh'; } | sort)
scripts+=(.ci/run)
if shellcheck -f gcc "${scripts[@]}"; then
  echo "lint: shellcheck $(shellcheck --version | sed -n 's/^version: //p'): ${#scripts[@]} scripts clean"
else
  failed+=(shellcheck)
fi

# node --check parses without running; the service worker's template gets its two placeholders
# filled first, as the build fills them.
mapfile -t js < <(find web tests/web bench -maxdepth 1 \( -name '*.js' -o -name '*.mjs' \) | sort)
js_failed=0
for f in "${js[@]}"; do node --check "$f" || js_failed=1; done
sed 's/@SITE_VERSION@/0/; s/@SITE_FILES@//' web/sw.js.in | node --check - || js_failed=1
if [ "$js_failed" -eq 0 ]; then
  echo "lint: node $(node --version) --check: $((${#js[@]} + 1)) scripts parse"
else
  failed+=("node --check")
fi

# clang-tidy with the checks of .clang-tidy on every source of src/ that the Release tree
# compiles, through its compile database (configured here when missing), in parallel.
build=${1:-build}
if [ ! -f "$build/compile_commands.json" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null || failed+=("cmake")
fi
tidy_log=$(mktemp)
# GCC's own warning options in the database are unknown to clang.
if run-clang-tidy -quiet -p "$build" -j "$(nproc)" -extra-arg=-Wno-unknown-warning-option \
  "$PWD/src/.*\.cpp\$" >"$tidy_log" 2>&1; then
  echo "lint: $(clang-tidy --version | sed -n 's/.*LLVM version \([0-9.]*\).*/clang-tidy \1/p'):" \
    "$(grep -c "\"file\": \"$PWD/src/" "$build/compile_commands.json") sources of src/ clean"
else
  # Each finding once (a header's is found again in every source that includes it).
  sed 's/\x1b\[[0-9;]*m//g; s/,-warnings-as-errors\]/]/' "$tidy_log" |
    grep -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error): ' | sort -u
  failed+=(clang-tidy)
fi
rm -f "$tidy_log"

if [ ${#failed[@]} -gt 0 ]; then
  echo "lint failed: ${failed[*]}"
  exit 1
fi
