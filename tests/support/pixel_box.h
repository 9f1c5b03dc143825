// Pixel probes of a page for screen tests: the bounding box and the count of a colour's pixels
// in an area (the whole page unless given), so a test checks what matters on screen rather
// than a whole image. Areas are inclusive pixel rectangles and are clipped to the page; a probe
// looks for one colour, or for AnyInk: every colour but black.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <ostream>

#include "platform/colour.h"
#include "platform/page.h"

namespace platform {

// Test messages name a colour by its index.
inline std::ostream& operator<<(std::ostream& out, Colour colour) {
  return out << Index(colour);
}

}  // namespace platform

namespace testsupport {

// Inclusive bounds of the pixels found; `found` is false when there are none.
struct Box {
  bool found = false;
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  int Width() const { return found ? right - left + 1 : 0; }
  int Height() const { return found ? bottom - top + 1 : 0; }
  double CentreX() const { return (left + right) / 2.0; }
  double CentreY() const { return (top + bottom) / 2.0; }
};

constexpr platform::Rect WholePage{};

// The full-width band of rows top..bottom.
constexpr platform::Rect Rows(int top, int bottom) {
  return {0, top, platform::ScreenWidth - 1, bottom};
}

// The square of side 2 * radius + 1 around a pixel.
constexpr platform::Rect Around(int x, int y, int radius) {
  return {x - radius, y - radius, x + radius, y + radius};
}

// The pixels a probe looks for.
class Ink {
 public:
  constexpr Ink(platform::Colour colour)
      : index_(platform::Index(colour)) {}  // NOLINT: a colour is an ink
  static constexpr Ink Any() { return Ink(); }
  bool Matches(std::uint8_t pixel) const { return index_ < 0 ? pixel != 0 : pixel == index_; }

 private:
  constexpr Ink() = default;
  int index_ = -1;
};

inline constexpr Ink AnyInk = Ink::Any();

// The colour of a pixel (black off the page).
inline platform::Colour PixelColour(const platform::Page& page, int x, int y) {
  return platform::ColourOfIndex(page.At(x, y));
}

inline Box BoxOf(const platform::Page& page, Ink ink, platform::Rect area = WholePage) {
  Box box;
  for (int y = std::max(area.top, 0); y <= std::min(area.bottom, platform::ScreenHeight - 1); ++y) {
    for (int x = std::max(area.left, 0); x <= std::min(area.right, platform::ScreenWidth - 1);
         ++x) {
      if (!ink.Matches(page.At(x, y))) continue;
      box.found = true;
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      box.right = std::max(box.right, x);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

inline int CountOf(const platform::Page& page, Ink ink, platform::Rect area = WholePage) {
  int count = 0;
  for (int y = std::max(area.top, 0); y <= std::min(area.bottom, platform::ScreenHeight - 1); ++y) {
    for (int x = std::max(area.left, 0); x <= std::min(area.right, platform::ScreenWidth - 1);
         ++x) {
      if (ink.Matches(page.At(x, y))) ++count;
    }
  }
  return count;
}

}  // namespace testsupport
