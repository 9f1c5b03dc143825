// PngWriter: screens as PNG files. A page becomes a 640 x 350 PNG with a 16-entry palette (the
// RGB values of `platform::Palette`, in colour-index order) and 4 bits a pixel, so the PNG's pixel
// values are the page's colour indices. Screens are mostly flat areas of a few colours, so
// the rows are left unfiltered and deflated as runs and as repeats of the row above: a write
// takes a tenth of a millisecond and a screen a few kilobytes.
// ReadPng (png_writer_internal.h) is the way back for tests: it accepts any 640 x 350 PNG whose
// colours are all colours of the palette and gives each pixel the index of its colour.
// A step that fails says why in its Status, naming the file.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/page.h"
#include "platform/result.h"

namespace hosts {

// Hands the colour indices (0 to 15) of row y, `width` of them, to the encoder.
using IndexedRows = std::function<void(int y, std::uint8_t* indices)>;
// Hands the red, green and blue bytes of row y, 3 * `width` of them, to the encoder.
using RgbRows = std::function<void(int y, std::uint8_t* rgb)>;

// The bytes of a PNG of any size in the palette, its rows asked for one at a time from the
// top.
platform::Result<std::vector<std::uint8_t>> EncodeIndexedPng(int width, int height,
                                                             const IndexedRows& rows);

// The same for a PNG of any colours, 8 bits a channel.
platform::Result<std::vector<std::uint8_t>> EncodeRgbPng(int width, int height,
                                                         const RgbRows& rows);

// The bytes of the PNG file of a page.
platform::Result<std::vector<std::uint8_t>> EncodePng(const platform::Page& page);

// Writes encoded bytes to `path`, replacing the file.
platform::Status WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

// Writes the PNG of a page to `path`, replacing the file.
platform::Status WritePng(const std::string& path, const platform::Page& page);

}  // namespace hosts
