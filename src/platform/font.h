// Fonts: one interface, two kinds. A BitmapFont draws fixed cells of pixels (the 8 x 8 graphics
// font and the 8 x 14 console font, indexed by PC character code 0 to 255); a StrokeFont draws
// line strokes scaled by a size factor (the small sans font and the serif title font).
// Sizes are in pixels; a stroke font's natural size (scale 1 x 1) gives its capitals the height
// of `CapHeight()`. Characters a font lacks are drawn as a visible placeholder box.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace platform {

// Font numbers as the drawing commands use them.
enum FontNumber : int {
  BitmapFont8x8 = 0,  // never scaled
  SerifFont = 1,      // large title font
  SmallFont = 2,      // small stroked sans font
};

// Receives the pixels or the strokes a font produces, in screen pixel coordinates.
struct GlyphSink {
  std::function<void(int x, int y)> pixel;                      // bitmap fonts
  std::function<void(double x1, double y1, double x2, double y2)> stroke;  // stroke fonts
};

class Font {
 public:
  virtual ~Font() = default;
  // Width in pixels of the text at the given scale (stroke fonts only use the scale).
  virtual double TextWidth(std::string_view text, double scaleX) const = 0;
  // Height used for vertical justification: the capital height at the given scale.
  virtual double TextHeight(double scaleY) const = 0;
  // Draws text whose left end of the baseline... see each kind: (x, y) is the top-left of the
  // first cell for bitmap fonts and the left end of the baseline for stroke fonts.
  virtual void Draw(std::string_view text, double x, double y, double scaleX, double scaleY,
                    const GlyphSink& sink) const = 0;
  virtual bool IsBitmap() const = 0;
};

// The fonts, built from the generated font data.
const Font& FontFor(int fontNumber);  // 0, 1 or 2; any other number gives font 0
const Font& ConsoleFont();            // 8 x 14 cells for the text console

}  // namespace platform
