// PictureStyle: the size and the colours of a written picture. A picture is always in the 4:3
// shape the screen is shown in: `width` wide and `width * 3 / 4` high (1280 x 960 by default;
// SVG and PDF sizes are in points).
// - Screen: the palette's own colours, as the window shows them.
// - Paper: for printing on white paper. The page's background is white, text black, the
//   plots' frame and grid (what of the frame colour is not text) a light grey; every other
//   colour is darkened until it stands out from white by a contrast ratio (WCAG) of at least
//   4.5, and the curves' colours keep greys (luma) at least 15 % apart.
#pragma once

#include <cstdint>

#include "platform/page.h"

namespace hosts {

enum class PictureStyle { Screen, Paper };

constexpr int DefaultPictureWidth = 1280;
constexpr int MinPictureWidth = 16;
constexpr int MaxPictureWidth = 16384;

// The height of a picture `width` wide.
constexpr int PictureHeight(int width) {
  return width * 3 / 4;
}

// What a primitive is painted in, on a page whose recording was cleared to `background`.
platform::Rgb StyledColour(PictureStyle style, const platform::Primitive& primitive,
                           std::uint8_t background);

}  // namespace hosts
