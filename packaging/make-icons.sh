#!/usr/bin/env bash
# Makes the program's icons from its one drawing, web/icon.svg (the page's icon too): the PNGs
# that make install puts in the desktop's icon theme, packaging/icons/plotwell-N.png at
# 16, 32, 48, 64, 128 and 256 pixels, and src/hosts/window_icon.cpp, the 48-pixel picture the
# window shows as its icon, as 0xAARRGGBB words. Both are committed; run this after a change
# of the drawing. Needs rsvg-convert (librsvg2-bin) and python3.
#   bash packaging/make-icons.sh
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
svg=$root/web/icon.svg
mkdir -p "$root/packaging/icons"
for size in 16 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" "$svg" -o "$root/packaging/icons/plotwell-$size.png"
done

# The PNG is read back to its pixels: 8-bit RGBA, not interlaced, as rsvg-convert writes it.
python3 - "$root/packaging/icons/plotwell-48.png" "$root/src/hosts/window_icon.cpp" <<'EOF'
import struct, sys, zlib

data = open(sys.argv[1], 'rb').read()
pos, idat = 8, b''
while pos < len(data):
    length, kind = struct.unpack('>I4s', data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    if kind == b'IHDR':
        width, height, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', body)
        assert (depth, colour, interlace) == (8, 6, 0), 'expected 8-bit RGBA, not interlaced'
    elif kind == b'IDAT':
        idat += body
    pos += 12 + length
raw, stride, rows, previous = zlib.decompress(idat), width * 4, [], bytearray(width * 4)
for y in range(height):
    line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
    kind, row = line[0], bytearray(line[1:])
    for i in range(stride):
        a = row[i - 4] if i >= 4 else 0
        b = previous[i]
        c = previous[i - 4] if i >= 4 else 0
        if kind == 1: row[i] = (row[i] + a) & 255
        elif kind == 2: row[i] = (row[i] + b) & 255
        elif kind == 3: row[i] = (row[i] + (a + b) // 2) & 255
        elif kind == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    rows.append(row)
    previous = row
words = ['0x%02X%02X%02X%02X' % (r[i + 3], r[i], r[i + 1], r[i + 2])
         for r in rows for i in range(0, stride, 4)]
lines = [', '.join(words[i:i + 8]) + ',' for i in range(0, len(words), 8)]
with open(sys.argv[2], 'w') as out:
    out.write('// Made by packaging/make-icons.sh from web/icon.svg; do not edit.\n')
    out.write('#include "hosts/window_icon.h"\n\nnamespace hosts {\n\n')
    out.write('const std::array<std::uint32_t, WindowIconPixels> WindowIcon = {\n')
    out.write(''.join('    ' + l + '\n' for l in lines))
    out.write('};\n\n}  // namespace hosts\n')
assert width == height == 48
EOF
echo "wrote packaging/icons/plotwell-{16,32,48,64,128,256}.png and src/hosts/window_icon.cpp"
