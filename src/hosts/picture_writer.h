// PictureWriter: the picture of a page, drawn from its recording (platform/recording.h) as
// SVG, PDF or PNG at any size, always in the 4:3 shape the screen is shown in: a picture
// `width` wide is `width * 3 / 4` high (1280 x 960 by default; SVG and PDF sizes are in
// points). The page's 640 x 350 pixels are stretched to fill it, so a pixel is 2 by 960/350
// units at the default size. Colours are the palette's exact RGB values.
// SVG and PDF are vector throughout: lines, strokes and rectangles, no embedded image. The PNG
// is drawn from the same shapes without smoothing, so every pixel is a palette colour, and it
// is written with the 16-colour palette.
// Errors come back as text naming what failed (empty on success); nothing throws.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/page.h"

namespace hosts {

enum class PictureFormat { Svg, Pdf, Png };

constexpr int DefaultPictureWidth = 1280;
constexpr int MinPictureWidth = 16;
constexpr int MaxPictureWidth = 16384;

// The height of a picture `width` wide.
constexpr int PictureHeight(int width) {
  return width * 3 / 4;
}

// The extension of a format's files, upper case without the dot ("SVG").
const char* PictureExtension(PictureFormat format);

// The bytes of the picture of a page; `width` from MinPictureWidth to MaxPictureWidth.
std::string EncodePicture(const platform::Page& page, PictureFormat format, int width,
                          std::vector<std::uint8_t>& bytes);

// Writes the picture of a page to `path`, replacing the file.
std::string WritePicture(const std::string& path, const platform::Page& page, PictureFormat format,
                         int width = DefaultPictureWidth);

}  // namespace hosts
