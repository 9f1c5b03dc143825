#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running Plotwell need.
# Idempotent and non-interactive; uses sudo when not run as root.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git clang-format
  libsdl2-dev libpng-dev zlib1g-dev libcairo2-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  console-setup-linux hershey-fonts-data
  xvfb xdotool x11-utils
  clang libclang-rt-14-dev
  librsvg2-bin poppler-utils gnuplot-nox
  emscripten binaryen chromium nodejs
)
# npm may come with another build of node that conflicts with Debian's npm package.
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
