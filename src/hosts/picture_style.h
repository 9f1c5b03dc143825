// PictureStyle: the size and the colours of a written picture. A picture is always in the 4:3
// shape the screen is shown in: `width` wide and `width * 3 / 4` high (1280 x 960 by default;
// SVG and PDF sizes are in points).
// - Screen: the palette's own colours, as the window shows them.
// - Paper: for printing on white paper. The page's background is white, text and the frame
//   black, the grid a light grey; each curve colour is darkened until it stands out from white
//   by a contrast ratio of at least 4.5 and its grey differs from every other curve's grey.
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

// What a shape drawn in `colour` (a palette index) is painted in, on a page whose recording
// was cleared to `background`. `isLine`: the shape is a line (a stroke), not a block of pixels.
platform::Rgb StyledColour(PictureStyle style, std::uint8_t colour, std::uint8_t background,
                           bool isLine);

}  // namespace hosts
