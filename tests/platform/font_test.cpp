/*
 * Exercises the bitmap and stroke fonts directly, with no page or painter in between. Glyph shapes
 * are read row by row with RowBits, while drawing is captured by handing Draw a GlyphSink whose
 * callback widens a bounding box. The bitmap font answers through sink.pixel and the stroke fonts
 * through sink.stroke, so each drawing test sets just the callback its kind of font uses. The two
 * kinds also anchor differently: a bitmap cell hangs from its top left corner, while a stroke
 * capital stands on its baseline.
 */
#include "platform/font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

namespace platform {
namespace {

// The downcast is unchecked. It holds only while FontFor answers a bitmap font for this number,
// which the first test asserts through IsBitmap.
const BitmapFont& Bitmap8x8() {
  return static_cast<const BitmapFont&>(FontFor(FontFace::Bitmap8x8));
}
// Pass only Small or Serif. FontFor answers a bitmap font for unknown numbers such as 7, and using
// that as a StrokeFont is undefined behaviour.
const StrokeFont& Stroke(FontFace number) {
  return static_cast<const StrokeFont&>(FontFor(number));
}

TEST(FontFor, GivesBitmapFontForUnknownNumbersAndStrokeFontsForOneAndTwo) {
  EXPECT_TRUE(FontFor(FontFace::Bitmap8x8).IsBitmap());
  EXPECT_FALSE(FontFor(FontFace::Serif).IsBitmap());
  EXPECT_FALSE(FontFor(FontFace::Small).IsBitmap());
  EXPECT_EQ(&FontFor(static_cast<FontFace>(7)), &FontFor(FontFace::Bitmap8x8));
  EXPECT_EQ(&FontFor(static_cast<FontFace>(255)), &FontFor(FontFace::Bitmap8x8));
  EXPECT_EQ(Bitmap8x8().CellHeight(), 8);
  EXPECT_EQ(ConsoleFont().CellHeight(), 14);
}

TEST(BitmapFont, GlyphsFollowThePcCharacterSet) {
  // Codes whose PC shapes are easy to recognise: they differ from the same codes in Latin-1.
  for (const BitmapFont* font : {&Bitmap8x8(), &ConsoleFont()}) {
    SCOPED_TRACE(font->CellHeight());
    const int h = font->CellHeight();
    int horizontalRows = 0;
    for (int row = 0; row < h; ++row) {
      EXPECT_EQ(font->RowBits(0xDB, row), 0xFF);                    // full block
      EXPECT_EQ(font->RowBits(0xB3, row), font->RowBits(0xB3, 0));  // vertical box line
      const std::uint8_t bits = font->RowBits(0xC4, row);           // horizontal box line
      EXPECT_TRUE(bits == 0 || bits == 0xFF);
      // The comparison adds 1 for a full row, so the sum is the thickness of the line in rows.
      horizontalRows += bits == 0xFF;
      EXPECT_EQ(font->RowBits(0x20, row), 0);
      EXPECT_EQ(font->RowBits(0x00, row), 0);
    }
    EXPECT_NE(font->RowBits(0xB3, 0), 0);
    EXPECT_GE(horizontalRows, 1);
    EXPECT_LE(horizontalRows, 2);
    // The lower half block covers the bottom rows only.
    EXPECT_EQ(font->RowBits(0xDC, 0), 0);
    EXPECT_EQ(font->RowBits(0xDC, h - 1), 0xFF);
  }
}

TEST(Fonts, HaveEveryPrintableAsciiCharacter) {
  for (int code = 32; code <= 126; ++code) {
    SCOPED_TRACE(code);
    const auto c = static_cast<std::uint8_t>(code);
    EXPECT_TRUE(Bitmap8x8().HasGlyph(c));
    EXPECT_TRUE(ConsoleFont().HasGlyph(c));
    EXPECT_TRUE(Stroke(FontFace::Small).HasGlyph(c));
    EXPECT_TRUE(Stroke(FontFace::Serif).HasGlyph(c));
  }
  // Letters have ink, and different letters different ink.
  int ink = 0, differ = 0;
  for (int row = 0; row < 8; ++row) {
    ink += Bitmap8x8().RowBits('A', row) != 0;
    differ += Bitmap8x8().RowBits('A', row) != Bitmap8x8().RowBits('B', row);
  }
  EXPECT_GT(ink, 3);
  EXPECT_GT(differ, 0);
  EXPECT_FALSE(Stroke(FontFace::Small).HasGlyph(31));
  EXPECT_FALSE(Stroke(FontFace::Small).HasGlyph(200));
}

TEST(BitmapFont, DrawsCellsFromTopLeftAnchorAtAnyScale) {
  int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN, count = 0;
  GlyphSink sink;
  sink.pixel = [&](int x, int y) {
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
    ++count;
  };
  // Two cells of 8 by 14 from (3, 4) reach x = 3 + 16 - 1 = 18 and y = 4 + 14 - 1 = 17, so the
  // scale of 5.0 has no effect. The count of 224 also catches a pixel sent twice.
  ConsoleFont().Draw("\xDB\xDB", 3, 4, 5.0, 5.0, sink);
  EXPECT_EQ(left, 3);
  EXPECT_EQ(right, 18);
  EXPECT_EQ(top, 4);
  EXPECT_EQ(bottom, 17);
  EXPECT_EQ(count, 16 * 14);
  EXPECT_EQ(ConsoleFont().TextWidth("abc", 9.0), 24.0);
}

TEST(StrokeFont, WidthAddsUpAndScalesWhileHeightIsTheCapitalHeight) {
  for (const FontFace number : {FontFace::Small, FontFace::Serif}) {
    SCOPED_TRACE(static_cast<int>(number));
    const StrokeFont& font = Stroke(number);
    const double ab = font.TextWidth("AB", 1.0);
    // Widths are plain sums of advances, with no kerning between a pair of letters.
    EXPECT_DOUBLE_EQ(ab, font.TextWidth("A", 1.0) + font.TextWidth("B", 1.0));
    EXPECT_DOUBLE_EQ(font.TextWidth("AB", 2.5), 2.5 * ab);
    EXPECT_DOUBLE_EQ(font.TextWidth("", 1.0), 0.0);
    EXPECT_DOUBLE_EQ(font.TextHeight(2.0), 2.0 * font.CapHeight());
    EXPECT_GT(font.TextWidth("\x80", 1.0), 0.0);  // the placeholder has a width
  }
  EXPECT_DOUBLE_EQ(Stroke(FontFace::Small).CapHeight(), 7.0);
}

TEST(StrokeFont, CapitalsStandOnBaselineAnchorWithinTheirAdvance) {
  for (const FontFace number : {FontFace::Small, FontFace::Serif}) {
    SCOPED_TRACE(static_cast<int>(number));
    const StrokeFont& font = Stroke(number);
    double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
    GlyphSink sink;
    sink.stroke = [&](double x1, double y1, double x2, double y2) {
      left = std::min({left, x1, x2});
      right = std::max({right, x1, x2});
      top = std::min({top, y1, y2});
      bottom = std::max({bottom, y1, y2});
    };
    // Each axis has its own scale and y grows downwards: the Small font's capital height of 7 at
    // 2.0 puts the top at 50 - 14 = 36.
    font.Draw("HE", 10, 50, 1.5, 2.0, sink);
    EXPECT_NEAR(bottom, 50.0, 1e-9);
    EXPECT_NEAR(top, 50.0 - 2.0 * font.CapHeight(), 1e-9);
    EXPECT_GT(left, 10.0);
    EXPECT_LT(right, 10.0 + font.TextWidth("HE", 1.5));
  }
}

}  // namespace
}  // namespace platform
