/*
 * Turns drawing calls in viewport coordinates into pixels on one of the Display's pages. Lines,
 * pixels, text and fills add the viewport's left and top in 64 bits, are cut against ClipRect,
 * write into the page and then report through Changed. Line, PreciseLine and the strokes of stroke
 * fonts meet in DrawLine, which paints but leaves recording to its caller, since the callers
 * record different end points. Text goes through AnchorOf and then a GlyphSink, whose callbacks
 * receive a font's pixels or strokes. The colour, font and viewport setters only change state that
 * later calls read, so they leave pixels already drawn alone.
 */
#include "platform/painter.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/flood_fill.h"
#include "platform/font.h"
#include "platform/rounding.h"

namespace platform {

namespace {

// Products of two screen-plus-int coordinates need more than 64 bits.
__extension__ typedef __int128 Wide;

// Right and bottom are the last pixels inside, not one past them; the loops and fills below depend
// on this and add 1 where an exclusive end is needed.
const Rect FullScreen{0, 0, ScreenWidth - 1, ScreenHeight - 1};

// Rectangles that don't meet give left > right or top > bottom, which callers must treat as empty.
Rect Intersect(Rect a, Rect b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

// Adds in 64 bits and clamps, because signed int overflow is undefined: INT_MAX + 5 stays INT_MAX.
int SaturatingAdd(int a, int b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  return static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX));
}

// Divides as doubles, so 3/2 gives 1.5 rather than 1. The check on div also keeps a zero divisor
// out of the division.
double UserScale(int mult, int div) {
  return (mult > 0 && div > 0) ? static_cast<double>(mult) / div : 1.0;
}

// The mask keeps a stored pixel within 0 to 15 whatever Index returns.
std::uint8_t PixelOf(Colour colour) {
  return static_cast<std::uint8_t>(Index(colour) & 15);
}

}  // namespace

// Sets only the display reference; the full-screen viewport comes from ResetState, not from
// construction.
Painter::Painter(Display& display) : display_(display) {}

// Resets state only: the pixels of both pages stay as they are until a clear.
void Painter::ResetState() {
  drawPage_ = 0;
  display_.SetShowPage(0);
  background_ = Colour::Black;
  colour_ = Colour::White;
  thickness_ = 1;
  viewport_ = FullScreen;
  clipping_ = Clipping::On;
  position_ = {};
  font_ = FontFace::Bitmap8x8;
  multX_ = divX_ = multY_ = divY_ = 1;
  alignH_ = HorizontalAlign::Left;
  alignV_ = VerticalAlign::Top;
  fillPattern_ = FillPattern::Solid;
  fillColour_ = Colour::White;
}

// Keeps the lowest bit, so any int selects a valid page: 2 gives page 0 and 3 gives page 1.
void Painter::SetDrawPage(int page) {
  drawPage_ = page & 1;
}
void Painter::SetShowPage(int page) {
  display_.SetShowPage(page);
}
int Painter::DrawPage() const {
  return drawPage_;
}

void Painter::SetBackground(Colour colour) {
  background_ = colour;
}
void Painter::SetColour(Colour colour) {
  colour_ = colour;
}

void Painter::SetLineThickness(int pixels) {
  thickness_ = pixels == 3 ? 3 : 1;
}

// Worked out anew for each call, so a viewport reaching past the page still can't lead to writes
// outside it. The result may be empty when the viewport lies wholly off the page.
Rect Painter::ClipRect() const {
  return clipping_ == Clipping::On ? Intersect(viewport_, FullScreen) : FullScreen;
}

// Must follow the pixel writes of an operation. Drawing on the hidden page leaves the display
// untouched.
void Painter::Changed() {
  if (drawPage_ == display_.ShowPage()) display_.Touch();
}

void Painter::ClearPage() {
  Target().Fill(PixelOf(background_));
  position_ = {};
  Changed();
}

// The area is stored uncut because its left and top are also the drawing origin, which may lie off
// the page; cutting it here would shift everything drawn.
void Painter::SetViewport(Rect area, Clipping clipping) {
  viewport_ = area;
  clipping_ = clipping;
  position_ = {};
}

// Clears the part of the viewport on the page even when clipping is off, so it doesn't use
// ClipRect.
void Painter::ClearViewport() {
  const Rect r = Intersect(viewport_, FullScreen);
  Page& page = Target();
  for (int y = r.top; y <= r.bottom; ++y) {
    // A viewport beside the page gives left > right, and std::fill would then get a reversed
    // range.
    if (r.left <= r.right) {
      std::fill(page.Row(y) + r.left, page.Row(y) + r.right + 1, PixelOf(background_));
    }
  }
  page.RecordClear(r, PixelOf(background_));
  position_ = {};
  Changed();
}

namespace {

// The steps `first` to `last` of a line in (major, minor) coordinates, from the minor offset
// and remainder of step `first` on: Half pixels on each side across the major axis, those
// outside [bLow, bHigh] left out. Whether it painted any pixel.
template <bool XMajor, int Half>
bool StepLine(Page& page, std::uint8_t colour, std::int64_t a1, int stepA, std::int64_t b1,
              int stepB, std::int64_t first, std::int64_t last, std::int64_t offset,
              std::int64_t remainder, std::int64_t twiceMinor, std::int64_t denominator,
              std::int64_t bLow, std::int64_t bHigh) {
  // Two conditions keep this loop in bounds: the caller has limited first and last to major
  // coordinates inside the clip, and the minor coordinate is tested at each step. Since minor is
  // at most major, twiceMinor is at most denominator, so one subtraction per step brings the
  // remainder back below denominator.
  bool wrote = false;
  auto a = static_cast<int>(a1 + stepA * first);
  std::int64_t b = b1 + stepB * offset;
  for (std::int64_t i = first; i <= last; ++i, a += stepA) {
    // Tests the whole width of the line, not just its centre: a 3-pixel line centred one pixel
    // outside the clip still paints its inner edge.
    if (b + Half >= bLow && b - Half <= bHigh) {
      for (std::int64_t bb = std::max(b - Half, bLow); bb <= std::min(b + Half, bHigh); ++bb) {
        if constexpr (XMajor) {
          page.Row(static_cast<int>(bb))[a] = colour;
        } else {
          page.Row(a)[bb] = colour;
        }
      }
      wrote = true;
    }
    remainder += twiceMinor;
    if (remainder >= denominator) {
      remainder -= denominator;
      b += stepB;
    }
  }
  return wrote;
}

}  // namespace

// The pixels of a line are those of its major axis, every step from one end to the other, with
// the minor coordinate at step i the nearest to i * minor / major (halves go away from the
// start). Only the steps whose major coordinate lies inside the clip are visited.
bool Painter::DrawLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                       int thickness) {
  // Returns true only if a pixel was painted, and callers record the line only then. It calls
  // Changed itself, so they needn't. Ends may lie far off the page, hence the 64-bit parameters.
  const Rect clip = ClipRect();
  // With an empty clip there is nothing to paint, and the row code below expects a real range.
  if (clip.left > clip.right || clip.top > clip.bottom) return false;
  const auto across = [](std::int64_t v, int low, int high) { return v >= low && v <= high; };
  if (thickness != 3 && across(x1, clip.left, clip.right) && across(x2, clip.left, clip.right) &&
      across(y1, clip.top, clip.bottom) && across(y2, clip.top, clip.bottom)) {
    // A thin line wholly inside the clip, as most of a plot's are: a row at once, any other
    // line every step, with nothing to cut.
    auto x = static_cast<int>(x1), y = static_cast<int>(y1);
    const int dx = static_cast<int>(x2) - x, dy = static_cast<int>(y2) - y;
    Page& page = Target();
    const std::uint8_t colour = PixelOf(colour_);
    // Also takes the single point, where dx is 0 too and the fill is one pixel wide. Min and max
    // are needed because the line may run right to left.
    if (dy == 0) {
      std::fill(page.Row(y) + std::min(x, x + dx), page.Row(y) + std::max(x, x + dx) + 1, colour);
      Changed();
      return true;
    }
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const int major = std::max(std::abs(dx), std::abs(dy));
    const int twiceMinor = 2 * std::min(std::abs(dx), std::abs(dy));
    const int twiceUnit = 2 * std::max(major, 1);
    const int stepX = dx >= 0 ? 1 : -1, stepY = dy >= 0 ? 1 : -1;
    // Starting the remainder at half of twiceUnit does the rounding. From (0, 0) to (4, 2),
    // twiceMinor is 4, twiceUnit is 8 and the remainder starts at 4, so y runs 0, 1, 1, 2, 2 as x
    // goes from 0 to 4.
    for (int i = 0, remainder = twiceUnit / 2; i <= major; ++i) {
      page.Row(y)[x] = colour;
      remainder += twiceMinor;
      const bool minorStep = remainder >= twiceUnit;
      if (minorStep) remainder -= twiceUnit;
      // The major axis moves at every step, the minor one only when the remainder has wrapped.
      x += xMajor || minorStep ? stepX : 0;
      y += !xMajor || minorStep ? stepY : 0;
    }
    Changed();
    return true;
  }
  // A line at exactly 45 degrees counts as x-major, as in the branch above; this decides on which
  // sides a 3-pixel line gets its extra pixels.
  const bool xMajor = std::llabs(x2 - x1) >= std::llabs(y2 - y1);
  // Work in (major, minor) coordinates.
  const std::int64_t a1 = xMajor ? x1 : y1, b1 = xMajor ? y1 : x1;
  const std::int64_t a2 = xMajor ? x2 : y2, b2 = xMajor ? y2 : x2;
  const std::int64_t aLow = xMajor ? clip.left : clip.top,
                     aHigh = xMajor ? clip.right : clip.bottom;
  const std::int64_t bLow = xMajor ? clip.top : clip.left,
                     bHigh = xMajor ? clip.bottom : clip.right;
  const std::int64_t major = std::llabs(a2 - a1), minor = std::llabs(b2 - b1);
  const int stepA = a2 >= a1 ? 1 : -1, stepB = b2 >= b1 ? 1 : -1;

  // Steps i = 0..major whose major coordinate a1 + stepA * i lies in [aLow, aHigh].
  std::int64_t first = stepA > 0 ? aLow - a1 : a1 - aHigh;
  std::int64_t last = stepA > 0 ? aHigh - a1 : a1 - aLow;
  // The clip's range is cut to the line's own steps. From a1 = 105 to a2 = 95 in a clip of 0 to
  // 99, first is 105 - 99 = 6 and last is min(105, 10) = 10, so painting starts at 99.
  first = std::max<std::int64_t>(first, 0);
  last = std::min(last, major);
  // The line ends before the clip or starts beyond it along the major axis.
  if (first > last) return false;

  // Minor offset at step i: floor((2 i minor + major) / (2 major)), kept as quotient and
  // remainder from the first step on. At step 0 it is 0 with the remainder major; a later
  // first step of ends on the screen needs no more than 64 bits.
  const std::int64_t unit = std::max<std::int64_t>(major, 1);
  // Uses unit rather than major, so a line of a single point doesn't divide by zero.
  const std::int64_t denominator = 2 * unit;
  std::int64_t offset = 0;
  std::int64_t remainder = unit;
  constexpr std::int64_t Narrow = std::int64_t{1} << 30;
  // Below 2^30 each, the doubled product stays under 2^61. Jumping straight to step first gives
  // the same offset and remainder as stepping there, so clipping never shifts a line's pixels.
  // With first 10, minor 5 and major 20, start is 120 and the denominator 40: offset 3, remainder
  // 0, matching 2.5 rounded up.
  if (first > 0 && first < Narrow && minor < Narrow) {
    const std::int64_t start = 2 * first * minor + unit;
    offset = start / denominator;
    remainder = start % denominator;
  } else if (first > 0) {
    // The cast comes first so that the whole product is computed in 128 bits; differences of such
    // ends can reach about 2^33.
    const Wide start = static_cast<Wide>(2) * first * minor + unit;
    offset = static_cast<std::int64_t>(start / denominator);
    remainder = static_cast<std::int64_t>(start % denominator);
  }

  Page& page = Target();
  const std::uint8_t colour = PixelOf(colour_);
  const int half = thickness == 3 ? 1 : 0;
  // A point lands here as well, as x-major, so at thickness 3 it becomes a column of three pixels.
  if (minor == 0) {
    // Along a row or a column: the minor coordinate stays b1.
    const std::int64_t bFirst = std::max(b1 - half, bLow), bLast = std::min(b1 + half, bHigh);
    // The full thickness lies outside the clip across the line.
    if (bFirst > bLast) return false;
    // Steps run downwards when stepA is -1, so the two ends are put in order for the fill.
    const auto low = static_cast<int>(std::min(a1 + stepA * first, a1 + stepA * last));
    const auto high = static_cast<int>(std::max(a1 + stepA * first, a1 + stepA * last));
    for (auto b = static_cast<int>(bFirst); b <= bLast; ++b) {
      if (xMajor) {
        std::fill(page.Row(b) + low, page.Row(b) + high + 1, colour);
      } else {
        for (int a = low; a <= high; ++a) page.Row(a)[b] = colour;
      }
    }
    Changed();
    return true;
  }
  // Direction and thickness are settled once here, which keeps those tests out of the loop over
  // the steps.
  const auto step = xMajor ? (thickness == 3 ? StepLine<true, 1> : StepLine<true, 0>)
                           : (thickness == 3 ? StepLine<false, 1> : StepLine<false, 0>);
  const bool wrote = step(page, colour, a1, stepA, b1, stepB, first, last, offset, remainder,
                          2 * minor, denominator, bLow, bHigh);
  // A slanted line can cross the clip's major range yet miss it across, in which case nothing was
  // painted.
  if (wrote) Changed();
  return wrote;
}

// Widens before adding the viewport origin, as the int sum could overflow. The recorded ends are
// the uncut ones, with the clip alongside, so the line's slope is kept.
void Painter::Line(int x1, int y1, int x2, int y2) {
  const std::int64_t sx1 = static_cast<std::int64_t>(x1) + viewport_.left;
  const std::int64_t sy1 = static_cast<std::int64_t>(y1) + viewport_.top;
  const std::int64_t sx2 = static_cast<std::int64_t>(x2) + viewport_.left;
  const std::int64_t sy2 = static_cast<std::int64_t>(y2) + viewport_.top;
  if (DrawLine(sx1, sy1, sx2, sy2, thickness_)) {
    Target().RecordLine(static_cast<double>(sx1), static_cast<double>(sy1),
                        static_cast<double>(sx2), static_cast<double>(sy2), thickness_,
                        PixelOf(colour_), ClipRect());
  }
}

void Painter::PreciseLine(double x1, double y1, double x2, double y2) {
  const std::int64_t sx1 = static_cast<std::int64_t>(RoundToInt(x1)) + viewport_.left;
  const std::int64_t sy1 = static_cast<std::int64_t>(RoundToInt(y1)) + viewport_.top;
  const std::int64_t sx2 = static_cast<std::int64_t>(RoundToInt(x2)) + viewport_.left;
  const std::int64_t sy2 = static_cast<std::int64_t>(RoundToInt(y2)) + viewport_.top;
  if (!DrawLine(sx1, sy1, sx2, sy2, thickness_)) return;
  // Ends far off the page (where rounding saturates) are recorded as drawn.
  constexpr double Far = 1e7;
  // All four values must pass. A NaN fails the comparison as well and takes the rounded ends.
  const bool near =
      std::fabs(x1) < Far && std::fabs(y1) < Far && std::fabs(x2) < Far && std::fabs(y2) < Far;
  const double left = viewport_.left, top = viewport_.top;
  if (near) {
    Target().RecordLine(x1 + left, y1 + top, x2 + left, y2 + top, thickness_, PixelOf(colour_),
                        ClipRect());
  } else {
    Target().RecordLine(static_cast<double>(sx1), static_cast<double>(sy1),
                        static_cast<double>(sx2), static_cast<double>(sy2), thickness_,
                        PixelOf(colour_), ClipRect());
  }
}

// The position moves even when the line is clipped away entirely, so a chain of calls stays
// connected where it re-enters the clip.
void Painter::LineTo(int x, int y) {
  Line(position_.x, position_.y, x, y);
  position_ = {x, y};
}

void Painter::PutPixel(int x, int y, Colour colour) {
  const std::int64_t sx = static_cast<std::int64_t>(x) + viewport_.left;
  const std::int64_t sy = static_cast<std::int64_t>(y) + viewport_.top;
  const Rect clip = ClipRect();
  // Must come before the casts to int, which are exact only for coordinates known to be on the
  // page.
  if (sx < clip.left || sx > clip.right || sy < clip.top || sy > clip.bottom) return;
  Target().Set(static_cast<int>(sx), static_cast<int>(sy), PixelOf(colour));
  Changed();
}

// Adds the viewport origin but ignores its clip, so pixels outside the viewport can be read even
// while clipping is on.
Colour Painter::GetPixel(int x, int y) const {
  const std::int64_t sx = static_cast<std::int64_t>(x) + viewport_.left;
  const std::int64_t sy = static_cast<std::int64_t>(y) + viewport_.top;
  if (sx < 0 || sx >= ScreenWidth || sy < 0 || sy >= ScreenHeight) return Colour::Black;
  return ColourOfIndex(Target().At(static_cast<int>(sx), static_cast<int>(sy)));
}

void Painter::MoveTo(int x, int y) {
  position_ = {x, y};
}

void Painter::MoveBy(int dx, int dy) {
  position_ = {SaturatingAdd(position_.x, dx), SaturatingAdd(position_.y, dy)};
}

Point Painter::Position() const {
  return position_;
}

void Painter::SetFont(FontFace face) {
  font_ = face;
}

// Values are stored unchecked; UserScale replaces a factor that isn't positive when the scale is
// read.
void Painter::SetCharSize(int multX, int divX, int multY, int divY) {
  multX_ = multX;
  divX_ = divX;
  multY_ = multY;
  divY_ = divY;
}

double Painter::ScaleX() const {
  return UserScale(multX_, divX_);
}
double Painter::ScaleY() const {
  return UserScale(multY_, divY_);
}

void Painter::SetTextAlign(HorizontalAlign h, VerticalAlign v) {
  alignH_ = h;
  alignV_ = v;
}

// Rounded once for the whole text, so the widths of its pieces needn't add up to this value.
int Painter::TextWidth(std::string_view text) const {
  return RoundToInt(FontFor(font_).TextWidth(text, ScaleX()));
}

int Painter::TextHeight(std::string_view) const {
  return RoundToInt(FontFor(font_).TextHeight(ScaleY()));
}

// Results stay unrounded so that stroke glyphs keep their fractions until they are drawn or
// recorded. DrawText and TextBounds both use this, which keeps measured boxes in line with drawn
// text.
Painter::TextAnchor Painter::AnchorOf(double x, double y, std::string_view text) const {
  const Font& font = FontFor(font_);
  const double width = font.TextWidth(text, ScaleX());
  const double height = font.TextHeight(ScaleY());

  double left = x;
  if (alignH_ == HorizontalAlign::Centre) left -= width / 2;
  if (alignH_ == HorizontalAlign::Right) left -= width;

  // Bitmap fonts are anchored at the cell's top row, stroke fonts on the baseline.
  double anchorY = y;
  if (font.IsBitmap()) {
    if (alignV_ == VerticalAlign::Centre) anchorY -= height / 2;
    // The extra 1 makes y the last row of the cell: a height of 8 at y = 100 starts on row 93 and
    // ends on row 100.
    if (alignV_ == VerticalAlign::Bottom) anchorY -= height - 1;
  } else {
    // The anchor is the baseline here, so the text hangs above it and the anchor moves down,
    // opposite to the bitmap case.
    if (alignV_ == VerticalAlign::Centre) anchorY += height / 2;
    if (alignV_ == VerticalAlign::Top) anchorY += height;
  }
  return {left, anchorY};
}

// Runs the font with a sink that gathers extents instead of painting. The anchor comes from the
// whole text, so centred or right-aligned characters are measured where they would really stand.
std::optional<Rect> Painter::TextBounds(int x, int y, std::string_view text, std::size_t first,
                                        std::size_t count) const {
  const Font& font = FontFor(font_);
  const double scaleX = ScaleX(), scaleY = ScaleY();
  const TextAnchor anchor = AnchorOf(x, y, text);
  // substr throws when its start is past the end; clamped, such a first gives an empty piece. A
  // count that is too large is cut by substr itself.
  first = std::min(first, text.size());
  std::optional<Rect> box;
  const auto add = [&box](int px, int py) {
    if (!box) {
      box = Rect{px, py, px, py};
      return;
    }
    box = Rect{std::min(box->left, px), std::min(box->top, py), std::max(box->right, px),
               std::max(box->bottom, py)};
  };
  GlyphSink sink;
  sink.pixel = add;
  // The two ends are enough, since the pixels of a 1-pixel line never leave the box its ends span.
  sink.stroke = [&add](double x1, double y1, double x2, double y2) {
    add(RoundToInt(x1), RoundToInt(y1));
    add(RoundToInt(x2), RoundToInt(y2));
  };
  // The piece starts after the advance of the characters before it.
  font.Draw(text.substr(first, count), anchor.left + font.TextWidth(text.substr(0, first), scaleX),
            anchor.y, scaleX, scaleY, sink);
  return box;
}

void Painter::DrawText(std::int64_t x, std::int64_t y, std::string_view text) {
  const Font& font = FontFor(font_);
  const double scaleX = ScaleX(), scaleY = ScaleY();
  const double width = font.TextWidth(text, scaleX);
  const double height = font.TextHeight(scaleY);
  const TextAnchor anchor = AnchorOf(static_cast<double>(x), static_cast<double>(y), text);
  const double left = anchor.left;
  const double anchorY = anchor.y;

  // Text wholly outside the clip is skipped. Stroke glyphs may reach a little beyond their
  // advance and up to a capital height above the capitals and below the baseline.
  const Rect clip = ClipRect();
  const double margin = font.IsBitmap() ? 0 : height;
  const double inkTop = font.IsBitmap() ? anchorY : anchorY - 2 * height;
  const double inkBottom = anchorY + height;
  // The extra pixel on each side allows for rounding of the fractional positions; this test may
  // let text through that inks nothing, as the sinks clip again.
  if (left - margin > clip.right + 1 || left + width + margin < clip.left - 1 ||
      inkTop > clip.bottom + 1 || inkBottom < clip.top - 1) {
    return;
  }
  Page& page = Target();
  // Has to precede the drawing, since strokes are recorded while the font draws.
  const InkScope textInk(page, Ink::Text);
  const std::uint8_t colour = PixelOf(colour_);
  std::vector<Run> runs;  // glyph pixels of a bitmap font, row by row
  GlyphSink sink;
  sink.pixel = [&](int px, int py) {
    if (!clip.Contains(px, py)) return;
    page.Row(py)[px] = colour;
    // Joins a pixel to the last run only if it is the next one to the right on the same row.
    // Pixels 3, 4 and 6 of row 7 become the runs 3 to 4 and 6 to 6.
    if (!runs.empty() && runs.back().y == py && runs.back().right + 1 == px) {
      runs.back().right = px;
    } else {
      runs.push_back({py, px, px});
    }
  };
  // Painted at rounded ends but recorded at the exact ones. DrawLine has already called Changed
  // for the stroke.
  sink.stroke = [&](double sx1, double sy1, double sx2, double sy2) {
    if (DrawLine(RoundToInt(sx1), RoundToInt(sy1), RoundToInt(sx2), RoundToInt(sy2), 1)) {
      page.RecordLine(sx1, sy1, sx2, sy2, 1, colour, clip);
    }
  };
  font.Draw(text, left, anchorY, scaleX, scaleY, sink);
  // Bitmap pixels were written straight into the rows, so their record and their change report are
  // made here, once for the whole text.
  if (!runs.empty()) {
    page.RecordRuns(runs, colour);
    Changed();
  }
}

void Painter::Text(std::string_view text) {
  DrawText(static_cast<std::int64_t>(position_.x) + viewport_.left,
           static_cast<std::int64_t>(position_.y) + viewport_.top, text);
  // The advance doesn't depend on clipping: text outside the clip still moves the position.
  if (alignH_ == HorizontalAlign::Left) position_.x = SaturatingAdd(position_.x, TextWidth(text));
}

void Painter::TextAt(int x, int y, std::string_view text) {
  DrawText(static_cast<std::int64_t>(x) + viewport_.left,
           static_cast<std::int64_t>(y) + viewport_.top, text);
}

void Painter::SetFill(FillPattern pattern, Colour colour) {
  fillPattern_ = pattern;
  fillColour_ = colour;
}

// Every painted pixel is also recorded, either as one rectangle or as the list of spans.
void Painter::FloodFill(int x, int y, Colour border) {
  const std::int64_t sx = static_cast<std::int64_t>(x) + viewport_.left;
  const std::int64_t sy = static_cast<std::int64_t>(y) + viewport_.top;
  const Rect clip = ClipRect();
  if (sx < clip.left || sx > clip.right || sy < clip.top || sy > clip.bottom) return;
  Page& page = Target();
  const std::uint8_t borderColour = PixelOf(border);
  // Read once before filling, so the Empty pattern uses the background colour as it is now.
  const std::uint8_t fill = PixelOf(fillPattern_ == FillPattern::Empty ? background_ : fillColour_);
  // On a page of one colour, not the border's, the fill covers the whole clip area: the same
  // pixels and the same rectangle the spans would have been recorded as.
  if (page.UniformColour() >= 0 && page.UniformColour() != borderColour) {
    // The seed test above has shown that the clip holds at least one pixel, so no check for an
    // empty range is needed.
    for (int py = clip.top; py <= clip.bottom; ++py) {
      std::fill(page.Row(py) + clip.left, page.Row(py) + clip.right + 1, fill);
    }
    page.RecordRectangle(clip, fill);
    Changed();
    return;
  }
  std::vector<Run> spans;
  // The first callback lends the fill a page row to read, the second paints a span at once and
  // notes it, so later reads see pixels already filled.
  ScanLineFill(
      clip, {static_cast<int>(sx), static_cast<int>(sy)}, borderColour,
      [&](int py) { return page.Row(py); },
      [&](int py, int left, int right) {
        std::fill(page.Row(py) + left, page.Row(py) + right + 1, fill);
        spans.push_back({py, left, right});
      });
  if (!spans.empty()) {
    page.RecordRuns(spans, fill);
    Changed();
  }
}

// The order must match the declaration of DrawingState: the four neighbouring ints would compile
// just as well if swapped.
Painter::DrawingState Painter::SavedState() const {
  return {colour_, font_, multX_, divX_, multY_, divY_, alignH_, alignV_, viewport_, clipping_};
}

void Painter::RestoreState(const DrawingState& state) {
  colour_ = state.colour;
  font_ = state.font;
  multX_ = state.multX;
  divX_ = state.divX;
  multY_ = state.multY;
  divY_ = state.divY;
  alignH_ = state.alignH;
  alignV_ = state.alignV;
  // Assigned directly because SetViewport would also reset the current position.
  viewport_ = state.viewport;
  clipping_ = state.clipping;
}

}  // namespace platform
