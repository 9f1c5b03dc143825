// Colour: the sixteen colours of the display by name, in palette order, so that a colour index
// 0 to 15 is the enumerator's value. The painter and the console take and give Colours; the
// index is the pixel value a page stores, and the RGB values of each are in `Palette` (page.h).
#pragma once

#include <cstdint>

namespace platform {

enum class Colour : std::uint8_t {
  Black = 0,
  Blue = 1,
  Green = 2,
  Cyan = 3,
  Red = 4,
  Magenta = 5,
  Brown = 6,
  LightGrey = 7,
  DarkGrey = 8,
  LightBlue = 9,
  LightGreen = 10,
  LightCyan = 11,
  LightRed = 12,
  LightMagenta = 13,
  Yellow = 14,
  White = 15,
};

constexpr int Index(Colour colour) {
  return static_cast<int>(colour);
}

// The colour of an index, taken modulo 16 as the painter takes it.
constexpr Colour ColourOfIndex(int index) {
  return static_cast<Colour>(index & 15);
}

}  // namespace platform
