#!/usr/bin/env bash
# The browser page's figures (bench/web_bench.mjs): bench/web.sh [SITE [REPLAY_TOOL]]
# (defaults: build-web/site and build/bin/plotwell-replay, as `make web` and `make build` make
# them); RUNS sets the number of runs (default 9).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
site=$(cd "${1:-$here/../build-web/site}" && pwd)
replay_arg=${2:-$here/../build/bin/plotwell-replay}
replay=$(cd "$(dirname "$replay_arg")" && pwd)/$(basename "$replay_arg")
modules=$(dirname "$site")/test
bash "$here/../tests/web/setup.sh" "$modules"
PLOTWELL_SITE=$site PLOTWELL_REPLAY=$replay PLOTWELL_DATA=$here/../data PLAYWRIGHT_MODULES=$modules/node_modules \
  node "$here/web_bench.mjs"
