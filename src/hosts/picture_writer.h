// PictureWriter: the picture of a page, drawn from its recording (platform/recording.h) as
// SVG, PDF or PNG at any size, in the 4:3 shape of picture_style.h. The page's 640 x 350 pixels
// are stretched to fill it, so a pixel is 2 by 960/350 units at the default size. Colours are
// the palette's exact RGB values. All three draw the shapes of picture_shapes.h: the SVG as
// text (svg_picture.h), the PDF and the PNG through cairo, the only place that includes it.
// SVG and PDF are vector throughout: no embedded image. The PNG is drawn without smoothing, so
// every pixel is a palette colour, and it is written with the 16-colour palette.
// Errors come back as text naming what failed (empty on success); nothing throws.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/picture_style.h"
#include "platform/page.h"

namespace hosts {

enum class PictureFormat { Svg, Pdf, Png };

// The extension of a format's files, upper case without the dot ("SVG").
const char* PictureExtension(PictureFormat format);

// The bytes of the picture of a page; `width` from MinPictureWidth to MaxPictureWidth.
std::string EncodePicture(const platform::Page& page, PictureFormat format, int width,
                          std::vector<std::uint8_t>& bytes);

// Writes the picture of a page to `path`, replacing the file.
std::string WritePicture(const std::string& path, const platform::Page& page, PictureFormat format,
                         int width = DefaultPictureWidth);

}  // namespace hosts
