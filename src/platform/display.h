// Display: what the screen holds. Two graphics pages, which of them is shown, and whether the
// screen is in graphics mode or shows the 80 x 25 text console. `Changes()` counts every change
// that may alter what is shown, so a host presents a frame only when it moved.
#pragma once

#include <array>
#include <cstdint>

#include "platform/page.h"

namespace platform {

class Display {
 public:
  Page& PageAt(int page) { return pages_[page & 1]; }
  const Page& PageAt(int page) const { return pages_[page & 1]; }
  int ShowPage() const { return showPage_; }
  void SetShowPage(int page) {
    showPage_ = page & 1;
    Touch();
  }
  bool GraphicsMode() const { return graphicsMode_; }
  void SetGraphicsMode(bool on) {
    graphicsMode_ = on;
    Touch();
  }
  std::uint64_t Changes() const { return changes_; }
  void Touch() { ++changes_; }

 private:
  std::array<Page, 2> pages_{};
  int showPage_ = 0;
  bool graphicsMode_ = false;
  std::uint64_t changes_ = 0;
};

}  // namespace platform
