// Pixel probes of a page for screen tests: the bounding box and the count of a colour's pixels
// in an area (the whole page unless given), so a test checks what matters on screen rather
// than a whole image. Areas are inclusive pixel rectangles and are clipped to the page; colour
// -1 stands for any colour but black.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>

#include "platform/page.h"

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

inline bool Matches(std::uint8_t pixel, int colour) {
  return colour < 0 ? pixel != 0 : pixel == colour;
}

inline Box BoxOf(const platform::Page& page, int colour, platform::Rect area = WholePage) {
  Box box;
  for (int y = std::max(area.top, 0); y <= std::min(area.bottom, platform::ScreenHeight - 1); ++y) {
    for (int x = std::max(area.left, 0); x <= std::min(area.right, platform::ScreenWidth - 1);
         ++x) {
      if (!Matches(page.At(x, y), colour)) continue;
      box.found = true;
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      box.right = std::max(box.right, x);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

inline int CountOf(const platform::Page& page, int colour, platform::Rect area = WholePage) {
  int count = 0;
  for (int y = std::max(area.top, 0); y <= std::min(area.bottom, platform::ScreenHeight - 1); ++y) {
    for (int x = std::max(area.left, 0); x <= std::min(area.right, platform::ScreenWidth - 1);
         ++x) {
      if (Matches(page.At(x, y), colour)) ++count;
    }
  }
  return count;
}

}  // namespace testsupport
