// PictureWriter: the picture of a page, drawn from its recording (platform/recording.h) as
// SVG, PDF or PNG at any size, in the 4:3 shape and the colours of picture_style.h. The page's
// 640 x 350 pixels are stretched to fill the picture, so a pixel is 2 by 960/350 units at the
// default size. All three draw the shapes of picture_shapes.h: the SVG as text
// (svg_picture.h), the PDF and the PNG through cairo, the only place that includes it.
// SVG and PDF are vector throughout: no embedded image. A PDF is as large as its picture, or
// an A4 or Letter page (landscape) with the picture as large as fits inside 15 mm margins,
// centred. The PNG is drawn with smoothed edges, 8 bits a channel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/picture_style.h"
#include "platform/page.h"
#include "platform/result.h"

namespace hosts {

enum class PictureFormat { Svg, Pdf, Png };

// The page a PDF is drawn on.
enum class PaperSize { Picture, A4, Letter };

struct PictureOptions {
  PictureStyle style = PictureStyle::Screen;
  PaperSize paper = PaperSize::Picture;  // PDF only
  int width = DefaultPictureWidth;       // MinPictureWidth to MaxPictureWidth
};

// The extension of a format's files, upper case without the dot ("SVG").
const char* PictureExtension(PictureFormat format);

// The bytes of the picture of a page.
platform::Result<std::vector<std::uint8_t>> EncodePicture(const platform::Page& page,
                                                          PictureFormat format,
                                                          const PictureOptions& options = {});

// Writes the picture of a page to `path`, replacing the file.
platform::Status WritePicture(const std::string& path, const platform::Page& page,
                              PictureFormat format, const PictureOptions& options = {});

}  // namespace hosts
