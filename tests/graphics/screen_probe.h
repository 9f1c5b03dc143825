// A headless machine in graphics mode and small probes of the page it draws on: the box and the
// count of a colour's pixels in an area, for tests that check what matters on screen rather
// than whole images.
#pragma once

#include <algorithm>
#include <climits>

#include "graphics/graphics_mode.h"
#include "hosts/headless_host.h"
#include "platform/machine.h"
#include "platform/page.h"

namespace screen_probe {

struct HeadlessScreen {
  hosts::HeadlessHost host;
  platform::DiskFileSystem fs;
  platform::Machine machine{host, fs};

  HeadlessScreen() {
    graphics::EnterGraphicsMode(machine);
    graphics::ClearGraphicsPage(machine.painter);
  }
  const platform::Page& Page() const { return machine.display.PageAt(machine.painter.DrawPage()); }
};

// Inclusive bounds of the pixels found; `found` is false when there are none.
struct Box {
  bool found = false;
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  int Width() const { return found ? right - left + 1 : 0; }
  int Height() const { return found ? bottom - top + 1 : 0; }
};

constexpr platform::Rect WholePage{};

// Pixels of `colour` (any colour but 0 when colour is -1) in `area`.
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

// The square of side 2 * radius + 1 around a pixel.
inline platform::Rect Around(int x, int y, int radius) {
  return {x - radius, y - radius, x + radius, y + radius};
}

}  // namespace screen_probe
