#!/usr/bin/env bash
# Regenerates data/PWCAL.DAT from tools/calibration/make_calibration.cpp.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
cmake --build "$build" --target plotwell-make-calibration
"$build/bin/plotwell-make-calibration" data/PWCAL.DAT
echo "wrote data/PWCAL.DAT ($(stat -c %s data/PWCAL.DAT) bytes)"
