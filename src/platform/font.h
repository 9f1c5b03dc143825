// Fonts: one interface, two kinds. A BitmapFont draws fixed cells of pixels, 8 wide (the 8 x 8
// graphics font and the 8 x 14 console font, indexed by PC character code 0 to 255); a
// StrokeFont draws line strokes scaled by a size factor (the small sans font and the serif
// title font). All sizes are in pixels; text is a string of PC character codes, one byte each.
// A stroke font at scale 1 x 1 gives its capitals the height `CapHeight()`. A character a font
// lacks is drawn as a visible placeholder box of the character's width.
//
// Anchors: a bitmap font draws a text with the top-left pixel of its first cell at (x, y);
// a stroke font draws it with the left end of its baseline, the line on which capitals stand,
// at (x, y) (the bottom of a capital lies on pixel row y).
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/font_data.h"

namespace platform {

// The fonts of the graphics screen.
enum class FontFace : std::uint8_t {
  Bitmap8x8,  // never scaled
  Serif,      // large title font
  Small,      // small stroked sans font
};

// Receives the pixels or the strokes a font produces, in screen pixel coordinates.
struct GlyphSink {
  std::function<void(int x, int y)> pixel;                                 // bitmap fonts
  std::function<void(double x1, double y1, double x2, double y2)> stroke;  // stroke fonts
};

class Font {
 public:
  virtual ~Font() = default;
  virtual bool IsBitmap() const = 0;
  // Advance width of the text at the horizontal scale (bitmap fonts ignore the scale).
  virtual double TextWidth(std::string_view text, double scaleX) const = 0;
  // Height used for vertical justification: the cell height of a bitmap font, the capital
  // height at the vertical scale of a stroke font.
  virtual double TextHeight(double scaleY) const = 0;
  // Draws the text with its anchor at (x, y), as described above; stroke fonts scale by
  // scaleX across and scaleY down, bitmap fonts ignore both.
  virtual void Draw(std::string_view text, double x, double y, double scaleX, double scaleY,
                    const GlyphSink& sink) const = 0;
};

class BitmapFont final : public Font {
 public:
  static constexpr int CellWidth = 8;
  explicit BitmapFont(const font_data::BitmapFace& face) : face_(face) {}

  int CellHeight() const { return face_.height; }
  bool HasGlyph(std::uint8_t code) const { return face_.present[code] != 0; }
  // Row `row` (0 at the top, 0 to CellHeight() - 1) of a glyph, bit 7 the leftmost pixel;
  // the placeholder box for a glyph the font lacks, 0 for a row outside the cell.
  std::uint8_t RowBits(std::uint8_t code, int row) const;

  bool IsBitmap() const override { return true; }
  double TextWidth(std::string_view text, double scaleX) const override;
  double TextHeight(double scaleY) const override;
  void Draw(std::string_view text, double x, double y, double scaleX, double scaleY,
            const GlyphSink& sink) const override;

 private:
  const font_data::BitmapFace& face_;
};

class StrokeFont final : public Font {
 public:
  // `capHeightPixels` is the height of the capitals at scale 1.
  StrokeFont(const font_data::StrokeFace& face, double capHeightPixels);

  double CapHeight() const { return capHeightPixels_; }
  bool HasGlyph(std::uint8_t code) const;

  bool IsBitmap() const override { return false; }
  double TextWidth(std::string_view text, double scaleX) const override;
  double TextHeight(double scaleY) const override;
  void Draw(std::string_view text, double x, double y, double scaleX, double scaleY,
            const GlyphSink& sink) const override;

 private:
  int AdvanceUnits(std::uint8_t code) const;
  const font_data::StrokeFace& face_;
  double capHeightPixels_;
  double pixelsPerUnit_;
  int placeholderAdvance_;  // units
};

// The fonts, built from the generated font data.
const Font& FontFor(FontFace face);  // a value outside the enumeration gives the bitmap font
const BitmapFont& ConsoleFont();     // 8 x 14 cells for the text console

}  // namespace platform
