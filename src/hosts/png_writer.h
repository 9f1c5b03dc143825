// PngWriter: screens as PNG files. A page becomes a 640 x 350 PNG with a 16-entry palette (the
// RGB values of `platform::Palette`, in colour-index order) and 4 bits a pixel, so the PNG's pixel
// values are the page's colour indices. Screens are mostly flat areas of a few colours, so
// the rows are left unfiltered and deflated as runs and as repeats of the row above: a write
// takes a tenth of a millisecond and a screen a few kilobytes.
// ReadPng is the way back for tests and tools: it accepts any 640 x 350 PNG whose colours
// are all colours of the palette and gives each pixel the index of its colour.
// Errors are returned as text (empty on success), naming the file and what failed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/page.h"

namespace hosts {

// Hands the colour indices (0 to 15) of row y, `width` of them, to the encoder.
using IndexedRows = std::function<void(int y, std::uint8_t* indices)>;

// The bytes of a PNG of any size in the palette, its rows asked for one at a time from the
// top, or no bytes when encoding fails.
std::vector<std::uint8_t> EncodeIndexedPng(int width, int height, const IndexedRows& rows);

// The bytes of the PNG file of a page.
std::vector<std::uint8_t> EncodePng(const platform::Page& page);

// Writes encoded bytes to `path`, replacing the file; an empty string, else what went wrong.
std::string WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

// Writes the PNG of a page to `path`, replacing the file.
std::string WritePng(const std::string& path, const platform::Page& page);

// Reads a PNG file into `page`; the page is unchanged when an error is returned.
std::string ReadPng(const std::string& path, platform::Page& page);

}  // namespace hosts
