#!/usr/bin/env bash
# Installs playwright-core (pinned) into DIR/node_modules once: tests/web/setup.sh DIR
set -euo pipefail
dir=$1
version=1.57.0
have=$(node -p "try { require('$dir/node_modules/playwright-core/package.json').version } catch { '' }")
if [ "$have" != "$version" ]; then
  mkdir -p "$dir"
  echo '{ "private": true }' > "$dir/package.json"
  (cd "$dir" && npm install --no-audit --no-fund --silent "playwright-core@$version")
fi
