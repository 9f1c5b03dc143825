#include "hosts/picture_style.h"

#include <array>

namespace hosts {

namespace {

using platform::Rgb;

constexpr Rgb White{0xFF, 0xFF, 0xFF};
constexpr Rgb Black{0x00, 0x00, 0x00};
constexpr Rgb GridGrey{0xC0, 0xC0, 0xC0};

// The palette on white paper. Light colours are darkened to a contrast of at least 4.5 with
// white; the curves' yellow (F), light blue (G) and light magenta (H) keep greys (luma, 0 to
// 255) at least 38 apart: 99, 15 and 57. Black is the paper, white and light grey the ink.
constexpr std::array<Rgb, 16> PaperPalette = {{
    White,               // black
    {0x00, 0x00, 0xAA},  // blue
    {0x00, 0x70, 0x00},  // green
    {0x00, 0x6E, 0x6E},  // cyan
    {0xAA, 0x00, 0x00},  // red
    {0xAA, 0x00, 0xAA},  // magenta
    {0xAA, 0x55, 0x00},  // brown
    Black,               // light grey
    {0x55, 0x55, 0x55},  // dark grey
    {0x00, 0x00, 0x80},  // light blue: G
    {0x00, 0x7A, 0x00},  // light green
    {0x00, 0x70, 0x7A},  // light cyan
    Black,               // light red: the frame, the labels and X's text
    {0x8B, 0x00, 0x8B},  // light magenta: H
    {0x80, 0x68, 0x00},  // yellow: F
    Black,               // white
}};

constexpr std::uint8_t FrameColour = 12;

}  // namespace

Rgb StyledColour(PictureStyle style, const platform::Primitive& primitive,
                 std::uint8_t background) {
  const std::uint8_t colour = primitive.colour & 15;
  if (style == PictureStyle::Screen) return platform::Palette[colour];
  if (colour == (background & 15)) return White;
  // The plots draw the frame, the grid and their labels in one colour: what of it is neither
  // text nor frame is the grid.
  if (colour == FrameColour && primitive.ink == platform::Ink::Shape) return GridGrey;
  return PaperPalette[colour];
}

}  // namespace hosts
