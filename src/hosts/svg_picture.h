// SvgPicture: the picture of a page as the text of an SVG file, drawn from its recording as
// the filled shapes of picture_shapes.h: `width` by PictureHeight(width) pixels, no embedded
// image, colours as #rrggbb. It needs no drawing library, so the browser page writes the same
// picture as the window and the replay tool.
#pragma once

#include <string>

#include "hosts/picture_style.h"
#include "platform/page.h"

namespace hosts {

// `width` from MinPictureWidth to MaxPictureWidth.
std::string SvgPicture(const platform::Page& page, PictureStyle style,
                       int width = DefaultPictureWidth);

}  // namespace hosts
