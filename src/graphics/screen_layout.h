// ScreenLayout: a text style handed to the drawing commands: justification, size, colour and
// font.
#pragma once

#include "platform/colour.h"
#include "platform/font.h"
#include "platform/painter.h"

namespace graphics {

struct ScreenLayout {
  platform::HorizontalAlign HorizontalJustify = platform::HorizontalAlign::Left;
  platform::VerticalAlign VerticalJustify = platform::VerticalAlign::Bottom;
  double TextScale = 0;
  platform::Colour TextColour = platform::Colour::Black;
  platform::FontFace Font = platform::FontFace::Bitmap8x8;
};

// Largest pixel coordinates of the graphics screen.
constexpr int ScreenMaxX = 639;
constexpr int ScreenMaxY = 349;

}  // namespace graphics
