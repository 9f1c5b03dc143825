#!/usr/bin/env bash
# Regenerates src/platform/font_data.cpp from the installed console and Hershey font packages
# (console-setup-linux, hershey-fonts-data). Only needed when the generator changes; the
# result is committed, so building the program needs neither package.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
consolefonts=/usr/share/consolefonts
hershey=/usr/share/hershey-fonts

for f in "${consolefonts}/Uni2-VGA8.psf.gz" "${consolefonts}/Uni2-VGA14.psf.gz" \
         "${hershey}/futural.jhf" "${hershey}/timesr.jhf"; do
  [ -r "$f" ] || { echo "missing $f (install console-setup-linux and hershey-fonts-data)" >&2; exit 1; }
done

work="$(mktemp -d)"
trap 'rm -rf "${work}"' EXIT

c++ -std=c++20 -O2 -Wall -Wextra -Wpedantic -Werror -o "${work}/fontgen" "${root}/tools/fontgen/fontgen.cpp"
gzip -dc "${consolefonts}/Uni2-VGA8.psf.gz" > "${work}/vga8.psf"
gzip -dc "${consolefonts}/Uni2-VGA14.psf.gz" > "${work}/vga14.psf"
"${work}/fontgen" "${work}/vga8.psf" "${work}/vga14.psf" \
  "${hershey}/futural.jhf" "${hershey}/timesr.jhf" > "${work}/font_data.cpp"
mv "${work}/font_data.cpp" "${root}/src/platform/font_data.cpp"
echo "wrote src/platform/font_data.cpp"
