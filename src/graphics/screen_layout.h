// ScreenLayout: a text style handed to the drawing commands: justification, size, colour and
// font.
#pragma once

#include <cstdint>

#include "platform/colour.h"

namespace graphics {

struct ScreenLayout {
  std::int16_t HorizontalJustify = 0;  // 0 left, 1 centre, 2 right
  std::int16_t VerticalJustify = 0;    // 0 bottom, 1 centre, 2 top
  double TextScale = 0;
  platform::Colour TextColour = platform::Colour::Black;
  std::int16_t FontNumber = 0;  // 0 bitmap 8 x 8, 2 small stroked font
};

// Largest pixel coordinates of the graphics screen.
constexpr int ScreenMaxX = 639;
constexpr int ScreenMaxY = 349;

}  // namespace graphics
