// Page: one 640 x 350 framebuffer of colour indices 0 to 15, pixel (0, 0) at the top left.
// Checked access (`At`, `Set`) ignores coordinates outside the page; `Row` gives fast access to
// a row that the caller has already clipped.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 350;

struct Point {
  int x = 0;
  int y = 0;
};

// Inclusive rectangle in pixels.
struct Rect {
  int left = 0;
  int top = 0;
  int right = ScreenWidth - 1;
  int bottom = ScreenHeight - 1;
  bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

class Page {
 public:
  static bool OnPage(int x, int y) {
    return x >= 0 && x < ScreenWidth && y >= 0 && y < ScreenHeight;
  }
  std::uint8_t At(int x, int y) const { return OnPage(x, y) ? pixels_[Index(x, y)] : 0; }
  void Set(int x, int y, std::uint8_t colour) {
    if (OnPage(x, y)) pixels_[Index(x, y)] = colour & 15;
  }
  std::uint8_t* Row(int y) { return &pixels_[Index(0, y)]; }
  const std::uint8_t* Row(int y) const { return &pixels_[Index(0, y)]; }
  void Fill(std::uint8_t colour) { pixels_.fill(colour & 15); }
  const std::array<std::uint8_t, ScreenWidth * ScreenHeight>& Pixels() const { return pixels_; }

 private:
  static int Index(int x, int y) { return y * ScreenWidth + x; }
  std::array<std::uint8_t, ScreenWidth * ScreenHeight> pixels_{};
};

// RGB of the 16 colours, used by the window and by every PNG written.
struct Rgb {
  std::uint8_t r, g, b;
};
extern const std::array<Rgb, 16> Palette;

}  // namespace platform
