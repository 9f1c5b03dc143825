#!/usr/bin/env bash
# Runs the browser page's tests: tests/web/run.sh SITE REPLAY_TOOL
# playwright-core is installed once into the folder beside SITE (build-web/test); node and
# chromium are the system's.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
site=$(cd "$1" && pwd)
replay=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
modules=$(dirname "$site")/test
version=1.57.0
if [ "$(node -p "try { require('$modules/node_modules/playwright-core/package.json').version } catch { '' }")" != "$version" ]; then
  mkdir -p "$modules"
  echo '{ "private": true }' > "$modules/package.json"
  (cd "$modules" && npm install --no-audit --no-fund --silent "playwright-core@$version")
fi
PLOTWELL_SITE=$site PLOTWELL_REPLAY=$replay PLOTWELL_DATA=$here/../../data PLAYWRIGHT_MODULES=$modules/node_modules \
  node --test --test-reporter=spec "$here/web_test.mjs"
