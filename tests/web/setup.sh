#!/usr/bin/env bash
# Installs the browser tests' modules (pinned) into DIR/node_modules once: tests/web/setup.sh DIR
# playwright-core drives the browser; axe-core checks the page's accessibility in it.
set -euo pipefail
dir=$1
modules="playwright-core@1.57.0 axe-core@4.14.1"
have=""
for module in $modules; do
  name=${module%@*}
  have+="$name@$(node -p "try { require('$dir/node_modules/$name/package.json').version } catch { '' }") "
done
if [ "$have" != "$modules " ]; then
  mkdir -p "$dir"
  echo '{ "private": true }' > "$dir/package.json"
  # shellcheck disable=SC2086
  (cd "$dir" && npm install --no-audit --no-fund --silent $modules)
fi
