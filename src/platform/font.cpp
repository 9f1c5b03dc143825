/*
 * Hands text to the caller's GlyphSink, as single pixels for bitmap faces and as line segments for
 * stroke faces. Both kinds walk the text byte by byte with the advances their width methods use,
 * so a measured width matches what is drawn. They place text differently: y is the top of the
 * cells for a bitmap face but the baseline for a stroke face, and only stroke faces obey the scale
 * factors. A code without a glyph becomes a box that still takes up room. The faces are shared
 * objects, built at the first request.
 */
#include "platform/font.h"

#include <climits>

#include "platform/rounding.h"

namespace platform {

namespace {

// Capital heights at scale 1: 7 pixels keeps the editor rows and plot legends of font 2 where
// the screens put them (digits advance by 6.7 pixels); 36 pixels makes the title lines,
// written at twice the height, about 72 pixels tall.
constexpr double SmallCapHeightPixels = 7.0;
constexpr double SerifCapHeightPixels = 36.0;

// The placeholder box of a bitmap cell: its outline one pixel inside the cell.
std::uint8_t PlaceholderRow(int row, int height) {
  // In a cell 14 rows high, rows 1 and 12 are 0x7E (columns 1 to 6), rows 2 to 11 are 0x42
  // (columns 1 and 6 only), and rows 0 and 13 stay blank.
  if (row == 1 || row == height - 2) return 0x7E;
  if (row > 1 && row < height - 2) return 0x42;
  return 0;
}

}  // namespace

std::uint8_t BitmapFont::RowBits(std::uint8_t code, int row) const {
  if (row < 0 || row >= face_.height) return 0;
  if (!HasGlyph(code)) return PlaceholderRow(row, face_.height);
  // Glyphs lie one after another, a byte per row: with 8 rows, code 65 starts at byte 520.
  return face_.rows[code * face_.height + row];
}

double BitmapFont::TextWidth(std::string_view text, double) const {
  return static_cast<double>(text.size()) * CellWidth;
}

double BitmapFont::TextHeight(double) const {
  return face_.height;
}

void BitmapFont::Draw(std::string_view text, double x, double y, double, double,
                      const GlyphSink& sink) const {
  // 64-bit positions: a text may start anywhere an int reaches; pixels beyond it are dropped.
  const std::int64_t left = RoundToInt(x);
  const std::int64_t top = RoundToInt(y);
  auto fits = [](std::int64_t v) { return v >= INT_MIN && v <= INT_MAX; };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto code = static_cast<std::uint8_t>(text[i]);
    const std::int64_t cellLeft = left + static_cast<std::int64_t>(i) * CellWidth;
    for (int row = 0; row < face_.height; ++row) {
      const std::uint8_t bits = RowBits(code, row);
      for (int column = 0; column < CellWidth; ++column) {
        const std::int64_t px = cellLeft + column, py = top + row;
        // The highest bit is the leftmost column.
        if ((bits & (0x80 >> column)) && fits(px) && fits(py)) {
          sink.pixel(static_cast<int>(px), static_cast<int>(py));
        }
      }
    }
  }
}

StrokeFont::StrokeFont(const font_data::StrokeFace& face, double capHeightPixels)
    : face_(face),
      capHeightPixels_(capHeightPixels),
      pixelsPerUnit_(capHeightPixels / face.capHeight),
      placeholderAdvance_(0) {
  // HasGlyph must be asked first: without an 'H', AdvanceUnits would return placeholderAdvance_
  // itself, still 0 here, and unknown codes would take no width.
  placeholderAdvance_ = HasGlyph('H') ? AdvanceUnits('H') : face.capHeight;
}

bool StrokeFont::HasGlyph(std::uint8_t code) const {
  return code >= face_.firstCode && code < face_.firstCode + face_.glyphCount;
}

int StrokeFont::AdvanceUnits(std::uint8_t code) const {
  if (!HasGlyph(code)) return placeholderAdvance_;
  const font_data::StrokeGlyph& glyph = face_.glyphs[code - face_.firstCode];
  return glyph.right - glyph.left;
}

// Sums whole font units and scales once, so no rounding builds up over a long text.
double StrokeFont::TextWidth(std::string_view text, double scaleX) const {
  int units = 0;
  for (char c : text) units += AdvanceUnits(static_cast<std::uint8_t>(c));
  return units * pixelsPerUnit_ * scaleX;
}

// Covers the capitals only; strokes below the baseline reach further.
double StrokeFont::TextHeight(double scaleY) const {
  return capHeightPixels_ * scaleY;
}

void StrokeFont::Draw(std::string_view text, double x, double y, double scaleX, double scaleY,
                      const GlyphSink& sink) const {
  const double unitX = pixelsPerUnit_ * scaleX;
  const double unitY = pixelsPerUnit_ * scaleY;
  // The pen stays fractional: ten advances of 6.7 pixels come to 67, not 70.
  double penX = x;
  for (char c : text) {
    const auto code = static_cast<std::uint8_t>(c);
    if (!HasGlyph(code)) {
      // A box from the baseline to the capital height, a few units inside the advance.
      const double left = penX + 3 * unitX;
      const double right = penX + (placeholderAdvance_ - 3) * unitX;
      const double top = y - face_.capHeight * unitY;
      sink.stroke(left, y, right, y);
      sink.stroke(right, y, right, top);
      sink.stroke(right, top, left, top);
      sink.stroke(left, top, left, y);
      penX += placeholderAdvance_ * unitX;
      continue;
    }
    const font_data::StrokeGlyph& glyph = face_.glyphs[code - face_.firstCode];
    // glyph.first counts points, and each point is two bytes, x then y.
    const std::int8_t* points = face_.points + 2 * glyph.first;
    bool penDown = false;
    double lastX = 0, lastY = 0;
    for (int i = 0; i < glyph.count; ++i) {
      const int px = points[2 * i];
      const int py = points[2 * i + 1];
      if (px == font_data::PenUp) {
        penDown = false;
        continue;
      }
      // Subtracting glyph.left puts the glyph's left edge at the pen. Font y grows downwards like
      // the sink's, so a point with py below face_.baseline lands above y.
      const double sx = penX + (px - glyph.left) * unitX;
      const double sy = y + (py - face_.baseline) * unitY;
      // A stroke of one point still marks its pixel.
      const bool single =
          !penDown && (i + 1 == glyph.count || points[2 * i + 2] == font_data::PenUp);
      // For points A, B, PenUp, C, nothing is emitted at A, then A to B, then C to C.
      if (penDown || single) sink.stroke(penDown ? lastX : sx, penDown ? lastY : sy, sx, sy);
      lastX = sx;
      lastY = sy;
      penDown = true;
    }
    penX += (glyph.right - glyph.left) * unitX;
  }
}

const Font& FontFor(FontFace face) {
  static const BitmapFont bitmap8x8(font_data::Vga8);
  static const StrokeFont serif(font_data::SerifStrokes, SerifCapHeightPixels);
  static const StrokeFont small(font_data::SansStrokes, SmallCapHeightPixels);
  switch (face) {
    case FontFace::Serif:
      return serif;
    case FontFace::Small:
      return small;
    case FontFace::Bitmap8x8:
      break;
  }
  // Also the answer for a value outside the enumeration.
  return bitmap8x8;
}

const BitmapFont& ConsoleFont() {
  static const BitmapFont console(font_data::Vga14);
  return console;
}

}  // namespace platform
