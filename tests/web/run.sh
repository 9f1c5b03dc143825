#!/usr/bin/env bash
# Runs the browser page's tests: tests/web/run.sh SITE REPLAY_TOOL
# playwright-core is installed once into the folder beside SITE (build-web/test); node and
# chromium are the system's.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
site=$(cd "$1" && pwd)
replay=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
modules=$(dirname "$site")/test
bash "$here/setup.sh" "$modules"
PLOTWELL_SITE=$site PLOTWELL_REPLAY=$replay PLOTWELL_DATA=$here/../../data PLAYWRIGHT_MODULES=$modules/node_modules \
  node --test --test-reporter=tap --test-timeout=150000 "$here/web_test.mjs"
