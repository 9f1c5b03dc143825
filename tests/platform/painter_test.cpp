/*
 * Draws through a Painter onto a Display's pages and compares the resulting pixels with ones
 * worked out independently. Most tests follow one path: set the painter's state, draw, then read
 * the draw page back as a PixelSet or a bounding Box. Painter coordinates are relative to the
 * viewport's origin while page coordinates are absolute, so expected values add that origin.
 * Painter state carries over from call to call within a test, which is why loops clear the page
 * and put the thickness back. ScanLineFill is also tested without a painter, on small grids in
 * memory.
 */
#include "platform/painter.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/flood_fill.h"
#include "platform/font.h"
#include "support/pixel_box.h"

namespace platform {
namespace {

using PixelSet = std::set<std::pair<int, int>>;

// Scans the whole screen in absolute coordinates, whatever viewport the painter has. Being a set,
// the result shows which pixels have the colour but not how often each was drawn.
PixelSet PixelsOf(const Page& page, int colour) {
  PixelSet pixels;
  for (int y = 0; y < ScreenHeight; ++y) {
    for (int x = 0; x < ScreenWidth; ++x) {
      if (page.At(x, y) == colour) pixels.insert({x, y});
    }
  }
  return pixels;
}

using testsupport::Box;
using testsupport::BoxOf;

struct Alignment {
  HorizontalAlign h;
  VerticalAlign v;
  const char* name;
};

// Six pairings that use each horizontal value twice and each vertical value at least once, so a
// mix-up between the two axes shows in the mixed pairs.
const Alignment Alignments[] = {
    {HorizontalAlign::Left, VerticalAlign::Top, "left/top"},
    {HorizontalAlign::Centre, VerticalAlign::Centre, "centre/centre"},
    {HorizontalAlign::Right, VerticalAlign::Bottom, "right/bottom"},
    {HorizontalAlign::Left, VerticalAlign::Bottom, "left/bottom"},
    {HorizontalAlign::Right, VerticalAlign::Top, "right/top"},
    {HorizontalAlign::Centre, VerticalAlign::Top, "centre/top"},
};

// The painter is built from the display, so display has to stay declared first: members are
// constructed in declaration order. After ResetState the tests count on colour 15, a thickness of
// 1 and the 8x8 font without setting them.
struct PainterTest : ::testing::Test {
  Display display;
  Painter painter{display};
  void SetUp() override { painter.ResetState(); }
  // Reads the page being drawn on, which need not be the page shown.
  const Page& Drawn() { return display.PageAt(painter.DrawPage()); }
};

// Checks a 1-pixel line from (x1, y1) to (x2, y2) already drawn in colour 15 on a clear page:
// one pixel for every step along the major axis, each within half a pixel of the exact line.
void ExpectExactLine(const PixelSet& pixels, int x1, int y1, int x2, int y2) {
  const int dx = x2 - x1, dy = y2 - y1;
  const bool xMajor = std::abs(dx) >= std::abs(dy);
  const int steps = std::max(std::abs(dx), std::abs(dy));
  // The size check and the distance checks work together: neither alone would catch both a gap and
  // a stray pixel. A failed ASSERT leaves only this helper, and the calling test goes on.
  ASSERT_EQ(pixels.size(), static_cast<std::size_t>(steps + 1));
  EXPECT_TRUE(pixels.count({x1, y1}));
  EXPECT_TRUE(pixels.count({x2, y2}));
  for (const auto& [x, y] : pixels) {
    // Dividing by the major delta needs a line of some length. For a single point dx is 0, the
    // quotient is NaN and the comparison fails, so callers pass distinct ends.
    if (xMajor) {
      const double exact = y1 + static_cast<double>(dy) * (x - x1) / dx;
      EXPECT_LE(std::abs(y - exact), 0.5) << "pixel " << x << "," << y;
    } else {
      const double exact = x1 + static_cast<double>(dx) * (y - y1) / dy;
      EXPECT_LE(std::abs(x - exact), 0.5) << "pixel " << x << "," << y;
    }
  }
}

TEST_F(PainterTest, LineHasOnePixelPerStepInEveryOctantWhenOnePixelThick) {
  // Ends around (100, 100): the eight octants, the axes and the diagonals.
  const std::vector<std::pair<int, int>> ends = {
      {150, 120}, {120, 150}, {80, 150}, {50, 120}, {50, 80},   {80, 50},  {120, 50}, {150, 80},
      {150, 100}, {100, 150}, {50, 100}, {100, 50}, {140, 140}, {60, 140}, {60, 60},  {140, 60}};
  for (const auto& [x2, y2] : ends) {
    SCOPED_TRACE("to " + std::to_string(x2) + "," + std::to_string(y2));
    painter.ClearPage();
    painter.Line(100, 100, x2, y2);
    ExpectExactLine(PixelsOf(Drawn(), 15), 100, 100, x2, y2);
  }
}

TEST_F(PainterTest, ThickLineIsThinLinePlusNeighboursAcrossMajorAxis) {
  const std::vector<std::pair<int, int>> ends = {{150, 120}, {120, 150}, {50, 80},   {80, 50},
                                                 {150, 100}, {100, 50},  {140, 140}, {100, 100}};
  for (const auto& [x2, y2] : ends) {
    SCOPED_TRACE("to " + std::to_string(x2) + "," + std::to_string(y2));
    painter.ClearPage();
    painter.Line(100, 100, x2, y2);
    const PixelSet thin = PixelsOf(Drawn(), 15);
    // A tie counts as x-major, so the diagonal to (140, 140) and the single point at (100, 100)
    // both thicken up and down, not sideways.
    const bool xMajor = std::abs(x2 - 100) >= std::abs(y2 - 100);
    PixelSet expected;
    for (const auto& [x, y] : thin) {
      for (int d = -1; d <= 1; ++d)
        expected.insert(xMajor ? std::pair{x, y + d} : std::pair{x + d, y});
    }
    painter.ClearPage();
    painter.SetLineThickness(3);
    painter.Line(100, 100, x2, y2);
    // The next round draws its thin reference line first, so the thickness has to be 1 again by
    // then.
    painter.SetLineThickness(1);
    EXPECT_EQ(PixelsOf(Drawn(), 15), expected);
  }
}

TEST_F(PainterTest, ZeroLengthLineIsOnePointOrThreeWhenThick) {
  painter.Line(7, 9, 7, 9);
  EXPECT_EQ(PixelsOf(Drawn(), 15), (PixelSet{{7, 9}}));
  painter.ClearPage();
  painter.SetLineThickness(3);
  painter.Line(7, 9, 7, 9);
  EXPECT_EQ(PixelsOf(Drawn(), 15), (PixelSet{{7, 8}, {7, 9}, {7, 10}}));
}

TEST_F(PainterTest, LineIsClippedToViewportAndOffsetByItsOrigin) {
  // The same line drawn without clipping, then clipped to a viewport at (100, 50).
  const Rect area{100, 50, 250, 200};
  // This is the clipped line below in absolute terms: adding the origin (100, 50) to (10, 10) and
  // (300, 250) gives these ends. Clipping must keep exactly these pixels, so it may not restart
  // the stepping at the clip's edge with a rounded start.
  painter.Line(110, 60, 400, 300);
  PixelSet inside;
  for (const auto& p : PixelsOf(Drawn(), 15)) {
    if (area.Contains(p.first, p.second)) inside.insert(p);
  }
  // Guards against an empty or tiny reference set, which would make the comparison below prove
  // little.
  ASSERT_GT(inside.size(), 100u);
  painter.ClearPage();
  painter.SetViewport(area, Clipping::On);
  painter.Line(10, 10, 300, 250);
  EXPECT_EQ(PixelsOf(Drawn(), 15), inside);

  // Without clipping the viewport only moves the origin.
  painter.ClearPage();
  painter.SetViewport(area, Clipping::Off);
  painter.Line(0, 0, 400, 0);
  // The line ends at 100 + 400 = 500, well past the area's right edge of 250.
  EXPECT_EQ(BoxOf(Drawn(), Colour::White).right, 500);
}

TEST_F(PainterTest, LinesWithFarAwayEndsDrawOnlyTheirVisiblePart) {
  // The ends differ by 2^32 - 1 on each axis, more than an int holds. The line passes through
  // every point (k, k), so the screen's height limits it to one pixel in each row.
  painter.Line(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  const PixelSet diagonal = PixelsOf(Drawn(), 15);
  EXPECT_EQ(diagonal.size(), static_cast<std::size_t>(ScreenHeight));
  EXPECT_TRUE(diagonal.count({0, 0}));
  EXPECT_TRUE(diagonal.count({349, 349}));

  // A shallow line whose ends lie a million pixels off screen: every visible pixel is on it.
  painter.ClearPage();
  // At x = 0 the exact y is -1000 + 2400 / 2 = 200, and at x = 639 it is about 200.8. The line
  // thus crosses every column of the screen, which is why the count equals ScreenWidth.
  painter.Line(-1000000, -1000, 1000000, 1400);
  const PixelSet shallow = PixelsOf(Drawn(), 15);
  EXPECT_EQ(shallow.size(), static_cast<std::size_t>(ScreenWidth));
  for (const auto& [x, y] : shallow) {
    EXPECT_LE(std::abs(y - (-1000.0 + 2400.0 * (x + 1000000.0) / 2000000.0)), 0.5);
  }

  painter.ClearPage();
  painter.SetLineThickness(3);
  // At thickness 3 the right-hand neighbour of this vertical line would lie at INT_MAX + 1, so the
  // widening must not be done in int.
  painter.Line(INT_MAX, INT_MIN, INT_MAX, INT_MAX);
  painter.Line(-5, -5, -100, -100);
  EXPECT_TRUE(PixelsOf(Drawn(), 15).empty());
}

TEST_F(PainterTest, DrawingAtExtremeCoordinatesIsSafeAndDrawsNothing) {
  for (const FontFace font : {FontFace::Bitmap8x8, FontFace::Serif, FontFace::Small}) {
    painter.SetFont(font);
    painter.SetCharSize(8, 1, 8, 1);
    for (const Alignment& a : Alignments) {
      painter.SetTextAlign(a.h, a.v);
      painter.TextAt(INT_MAX, INT_MIN, "Wide text");
      painter.TextAt(INT_MIN, INT_MAX, "Wide text");
      // Starting three short of INT_MAX, left-justified text moves the position beyond the range
      // of int, so the advance is put under test as well as the drawing.
      painter.MoveTo(INT_MAX - 3, 0);
      painter.Text("more");
    }
  }
  // This viewport lies wholly off the screen, so its clip holds no pixel for the line or the fill
  // to reach.
  painter.SetViewport({INT_MAX - 10, INT_MIN, INT_MAX, INT_MIN + 10}, Clipping::On);
  painter.Line(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  painter.FloodFill(0, 0, Colour::Cyan);
  painter.ClearViewport();
  EXPECT_TRUE(PixelsOf(Drawn(), 15).empty());
}

// The pixels of a line from the rule alone, for each column (or row) of the clip on its own:
// step i of the major axis has the minor offset floor((2 i minor + major) / (2 major)).
PixelSet RulePixels(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                    int thickness, Rect clip) {
  // With ends up to 2000000000 from the centre, i and minor can each reach about 4 * 10^9. Twice
  // their product is then about 3.2 * 10^19, beyond a signed 64-bit integer.
  __extension__ typedef __int128 Wide;
  const bool xMajor = std::llabs(x2 - x1) >= std::llabs(y2 - y1);
  const std::int64_t a1 = xMajor ? x1 : y1, b1 = xMajor ? y1 : x1;
  const std::int64_t a2 = xMajor ? x2 : y2, b2 = xMajor ? y2 : x2;
  // Raised to 1 so that a single point does not divide by zero. The range test on i uses the true
  // length, so a point still has step 0 alone.
  const std::int64_t major = std::max<std::int64_t>(std::llabs(a2 - a1), 1);
  const std::int64_t minor = std::llabs(b2 - b1);
  const int half = thickness == 3 ? 1 : 0;
  PixelSet pixels;
  for (int a = xMajor ? clip.left : clip.top; a <= (xMajor ? clip.right : clip.bottom); ++a) {
    // Steps count from the first end in either direction. Swapping the ends can therefore change
    // the pixels where the exact line falls halfway between two.
    const std::int64_t i = a2 >= a1 ? a - a1 : a1 - a;
    if (i < 0 || i > std::llabs(a2 - a1)) continue;
    const auto offset =
        static_cast<std::int64_t>((Wide{2} * i * minor + major) / (Wide{2} * major));
    // The offset is computed as a magnitude and given its sign here, because integer division
    // truncates towards zero and would round a negative offset differently.
    const std::int64_t b = b1 + (b2 >= b1 ? offset : -offset);
    for (std::int64_t bb = b - half; bb <= b + half; ++bb) {
      const int x = xMajor ? a : static_cast<int>(bb), y = xMajor ? static_cast<int>(bb) : a;
      // x and y were narrowed to int just above, so the 64-bit bb has to be range-checked before
      // Contains. A far-off value could otherwise wrap round into the clip.
      if (bb >= INT_MIN && bb <= INT_MAX && clip.Contains(x, y)) pixels.insert({x, y});
    }
  }
  return pixels;
}

TEST_F(PainterTest, LinesFollowTheStepRuleForEveryEndsClipAndThickness) {
  // The fixed seed makes a failing round come up again on the next run with the same standard
  // library.
  std::mt19937 random(11);
  const auto coordinate = [&random](int scale) {
    return std::uniform_int_distribution<int>(-scale, scale)(random);
  };
  for (int round = 0; round < 3000; ++round) {
    // Rounds take turns between ends far beyond the screen, ends somewhat outside it and short
    // lines near the centre.
    const int scale = round % 3 == 0 ? 2000000000 : (round % 3 == 1 ? 2000 : 40);
    const int x1 = 320 + coordinate(scale), y1 = 175 + coordinate(scale);
    // Every fifth round is vertical and every seventh horizontal. Rounds divisible by 35, starting
    // with 0, are single points.
    const int x2 = round % 5 == 0 ? x1 : 320 + coordinate(scale);
    const int y2 = round % 7 == 0 ? y1 : 175 + coordinate(scale);
    // The right edge can reach 640 and the bottom edge 350, one past the last column and row, so
    // some areas stick out of the screen.
    const Rect area{100 + coordinate(100), 80 + coordinate(80), 500 + coordinate(140),
                    250 + coordinate(100)};
    const int thickness = round % 2 == 0 ? 1 : 3;
    painter.ClearPage();
    painter.SetViewport(area, round % 4 == 0 ? Clipping::Off : Clipping::On);
    painter.SetLineThickness(thickness);
    // The painter adds the viewport's origin even with clipping off. Subtracting it here makes the
    // line land on the absolute ends that RulePixels is given.
    painter.Line(x1 - area.left, y1 - area.top, x2 - area.left, y2 - area.top);
    // With clipping off the limit is the screen, and a default Rect has to stand for exactly that.
    const Rect clip = round % 4 == 0 ? Rect{}
                                     : Rect{std::max(area.left, 0), std::max(area.top, 0),
                                            std::min(area.right, ScreenWidth - 1),
                                            std::min(area.bottom, ScreenHeight - 1)};
    ASSERT_EQ(PixelsOf(Drawn(), 15), RulePixels(x1, y1, x2, y2, thickness, clip))
        << x1 << "," << y1 << " to " << x2 << "," << y2 << " thickness " << thickness;
  }
}

TEST_F(PainterTest, LineToDrawsFromCurrentPositionAndMovesIt) {
  painter.MoveTo(10, 10);
  painter.LineTo(20, 10);
  painter.LineTo(20, 15);
  EXPECT_EQ(painter.Position().x, 20);
  EXPECT_EQ(painter.Position().y, 15);
  // The first line covers x 10 to 20, which is 11 pixels. The second covers y 10 to 15 but shares
  // the corner (20, 10), so it adds 5.
  EXPECT_EQ(PixelsOf(Drawn(), 15).size(), 11u + 5u);
  painter.MoveBy(INT_MAX, -3);  // saturates instead of overflowing
  EXPECT_EQ(painter.Position().x, INT_MAX);
  EXPECT_EQ(painter.Position().y, 12);
}

TEST_F(PainterTest, PutPixelHonoursClipAndGetPixelReadsRelativeToOrigin) {
  painter.SetViewport({10, 10, 19, 19}, Clipping::On);
  painter.PutPixel(0, 0, Colour::Red);
  // Viewport edges are inclusive: local x 10 is column 20, one past the right edge of 19.
  painter.PutPixel(10, 0, Colour::Magenta);  // right of the clip
  painter.PutPixel(INT_MIN, INT_MAX, Colour::Brown);
  EXPECT_EQ(Drawn().At(10, 10), 4);
  EXPECT_EQ(PixelsOf(Drawn(), 5).size(), 0u);
  EXPECT_EQ(PixelsOf(Drawn(), 6).size(), 0u);
  EXPECT_EQ(painter.GetPixel(0, 0), Colour::Red);
  // A read outside the page answers Black instead of failing.
  EXPECT_EQ(painter.GetPixel(INT_MAX, INT_MAX), Colour::Black);
}

TEST_F(PainterTest, ClearViewportPaintsOnlyItsAreaAndHomesPosition) {
  painter.SetBackground(Colour::Green);
  painter.SetViewport({600, 300, 700, 400}, Clipping::Off);  // reaches off the screen
  painter.MoveTo(5, 5);
  painter.ClearViewport();
  const Box box = BoxOf(Drawn(), Colour::Green);
  EXPECT_EQ(box.left, 600);
  EXPECT_EQ(box.top, 300);
  EXPECT_EQ(box.right, ScreenWidth - 1);
  EXPECT_EQ(box.bottom, ScreenHeight - 1);
  // Columns 600 to 639 and rows 300 to 349 make 40 by 50 pixels. The area is cut to the screen
  // even though clipping is off.
  EXPECT_EQ(PixelsOf(Drawn(), 2).size(), 40u * 50u);
  EXPECT_EQ(painter.Position().x, 0);
  EXPECT_EQ(painter.Position().y, 0);
}

TEST_F(PainterTest, DrawingReportsChangesOnlyOnThePageShown) {
  painter.SetDrawPage(1);
  // The counter is compared before and after rather than with a fixed number, since setting up may
  // already have moved it.
  std::uint64_t before = display.Changes();
  painter.Line(0, 0, 10, 10);
  painter.FloodFill(50, 50, Colour::White);
  EXPECT_EQ(display.Changes(), before);
  painter.SetDrawPage(0);
  painter.Line(-10, -10, -20, -20);  // off screen: nothing changes
  EXPECT_EQ(display.Changes(), before);
  painter.PutPixel(3, 3, Colour::LightBlue);
  EXPECT_GT(display.Changes(), before);
  before = display.Changes();
  painter.SetShowPage(1);
  EXPECT_GT(display.Changes(), before);
  // Proves that the line on page 1 was really drawn, so the unchanged counter earlier came from
  // the page being hidden.
  EXPECT_EQ(display.PageAt(1).At(5, 5), 15);
}

// A ring between two rectangle outlines in colour 1, with a dot of the fill colour inside.
struct FillTest : PainterTest {
  void SetUp() override {
    // The base resets the painter, so it has to run before the colours and the fill are set.
    PainterTest::SetUp();
    painter.SetColour(Colour::Blue);
    Rectangle(100, 100, 300, 250);
    Rectangle(150, 150, 250, 200);
    // The dot already has the fill's colour. A fill must pass it and not take it for a border, and
    // it counts as one filled pixel in the tests below.
    painter.PutPixel(120, 120, Colour::Red);
    painter.SetFill(FillPattern::Solid, Colour::Red);
  }
  void Rectangle(int l, int t, int r, int b) {
    painter.Line(l, t, r, t);
    painter.Line(r, t, r, b);
    painter.Line(r, b, l, b);
    painter.Line(l, b, l, t);
  }
};

TEST_F(FillTest, FillsRingAroundHoleUpToBorder) {
  painter.FloodFill(110, 110, Colour::Blue);
  // The outer outline encloses x 101 to 299 and y 101 to 249. Taken off is the inner rectangle
  // with its outline, x 150 to 250 and y 150 to 200, which leaves 29651 - 5151 = 24500.
  const std::size_t ring = 199u * 149u - 101u * 51u;
  EXPECT_EQ(PixelsOf(Drawn(), 4).size(), ring);
  EXPECT_EQ(Drawn().At(200, 175), 0);  // the hole
  EXPECT_EQ(Drawn().At(50, 50), 0);    // outside
  EXPECT_EQ(Drawn().At(299, 249), 4);
}

TEST_F(FillTest, SeedOnBorderOrOutsideClipFillsNothing) {
  painter.FloodFill(100, 120, Colour::Blue);
  painter.SetViewport({0, 0, 50, 50}, Clipping::On);
  painter.FloodFill(110, 110, Colour::Blue);
  // The single red pixel is the dot from SetUp. The first seed lies on the outline and the second
  // outside the 0 to 50 clip.
  EXPECT_EQ(PixelsOf(Drawn(), 4).size(), 1u);
}

TEST_F(FillTest, FillStaysInsideClipRectangle) {
  painter.SetViewport({0, 0, 199, 349}, Clipping::On);
  painter.FloodFill(110, 110, Colour::Blue);
  EXPECT_EQ(BoxOf(Drawn(), Colour::Red).right, 199);
  // This point is in the ring's right-hand part, which the clip at column 199 cuts off.
  EXPECT_EQ(Drawn().At(260, 175), 0);
}

TEST_F(FillTest, FillInBorderColourStillEnds) {
  // Filled pixels now look the same as border pixels, so the page alone cannot tell the fill where
  // it has been.
  painter.SetFill(FillPattern::Solid, Colour::Blue);
  painter.FloodFill(200, 175, Colour::Blue);
  int unfilled = 0;
  for (int y = 151; y <= 199; ++y) {
    for (int x = 151; x <= 249; ++x) unfilled += Drawn().At(x, y) != 1;
  }
  EXPECT_EQ(unfilled, 0);
  EXPECT_EQ(Drawn().At(110, 110), 0);
}

TEST(ScanLineFill, HandsEachRunOnceAndDoesNotLeakThroughDiagonalBorder) {
  // '#' is the border: an 8-connected diagonal that a 4-connected fill must not cross.
  const std::vector<std::string> grid = {
      "..#.....",  //
      "...#....",  //
      "....#...",  //
      ".#...#..",  //
      "......#.",  //
  };
  std::vector<std::string> filled = grid;
  int spans = 0;
  ScanLineFill(
      {0, 0, 7, 4}, {0, 4}, '#',
      [&](int y) { return reinterpret_cast<const std::uint8_t*>(grid[y].data()); },
      [&](int y, int left, int right) {
        ++spans;
        for (int x = left; x <= right; ++x) {
          EXPECT_EQ(filled[y][x], '.') << "cell " << x << "," << y;
          filled[y][x] = '*';
        }
      });
  const std::vector<std::string> expected = {
      "**#.....",  //
      "***#....",  //
      "****#...",  //
      "*#***#..",  //
      "******#.",  //
  };
  EXPECT_EQ(filled, expected);
  // Row 3 is split by its wall at column 1 into two runs, and each of the other four rows has one.
  EXPECT_EQ(spans, 6);
}

// Walls scattered at random over rows wider than a word of filled bits, in an area that starts
// off the grid's left edge; the spans are painted into the grid being filled, once in a colour
// of their own and once in the border colour. The region must be the 4-connected one a plain
// breadth-first search finds in the grid as it was, each cell handed out once.
TEST(ScanLineFill, MatchesBreadthFirstSearchWhateverTheSpansPaint) {
  constexpr int Width = 150;
  constexpr int Height = 40;
  const Rect area{5, 2, 140, 37};
  const Point seed{70, 20};
  unsigned state = 12345;
  std::vector<std::vector<std::uint8_t>> walls(Height, std::vector<std::uint8_t>(Width, 0));
  for (auto& row : walls) {
    for (auto& cell : row) {
      // The state is unsigned, so overflow wraps by definition and the walls are the same on every
      // run with an int of the same width.
      state = state * 1103515245 + 12345;
      cell = (state >> 16) % 100 < 35 ? 1 : 0;
    }
  }
  // Opens the seed's cell, since a seed on the border would fill nothing.
  walls[seed.y][seed.x] = 0;

  std::vector<std::vector<bool>> expected(Height, std::vector<bool>(Width, false));
  std::vector<Point> queue{seed};
  expected[seed.y][seed.x] = true;
  for (std::size_t i = 0; i < queue.size(); ++i) {
    // A copy, not a reference: push_back below may move the vector's storage. The loop walks by
    // index for the same reason.
    const Point p = queue[i];
    for (const Point q :
         {Point{p.x - 1, p.y}, Point{p.x + 1, p.y}, Point{p.x, p.y - 1}, Point{p.x, p.y + 1}}) {
      // Contains comes first because it keeps the indexing within the grid. Cells are marked when
      // queued, not when taken, so none enters twice and the queue's final size is the size of the
      // region.
      if (!area.Contains(q.x, q.y) || walls[q.y][q.x] == 1 || expected[q.y][q.x]) continue;
      expected[q.y][q.x] = true;
      queue.push_back(q);
    }
  }

  ASSERT_GT(queue.size(), 200u) << "the seed's region is too small to test much";

  // 2 is neither wall nor open ground, while 1 equals the border. In the second pass painted cells
  // read back as walls, because the row callback hands out the same grid that the spans are
  // written to.
  for (const std::uint8_t paint : {std::uint8_t{2}, std::uint8_t{1}}) {
    std::vector<std::vector<std::uint8_t>> grid = walls;
    std::vector<std::vector<int>> handed(Height, std::vector<int>(Width, 0));
    // A cell handed out twice ends the fill at once: a fill that forgets what it filled
    // would otherwise go round for ever.
    struct HandedTwice {};
    EXPECT_NO_THROW(ScanLineFill(
        area, seed, 1, [&](int y) { return grid[y].data(); },
        [&](int y, int left, int right) {
          for (int x = left; x <= right; ++x) {
            if (++handed[y][x] > 1) throw HandedTwice{};
            grid[y][x] = paint;
          }
        }))
        << "painting " << int{paint};
    int wrong = 0;
    for (int y = 0; y < Height; ++y) {
      // Compares the whole grid, including cells outside the area, so a missed cell and a cell
      // handed out wrongly both count.
      for (int x = 0; x < Width; ++x) wrong += handed[y][x] != (expected[y][x] ? 1 : 0);
    }
    EXPECT_EQ(wrong, 0) << "painting " << int{paint};
  }
}

TEST_F(PainterTest, TextAdvancesPositionOnlyWhenLeftJustified) {
  painter.SetFont(FontFace::Small);
  painter.MoveTo(10, 100);
  painter.Text("F(x) = ");
  // The trailing space counts too, because the position moves by the advance width and not by the
  // ink.
  EXPECT_EQ(painter.Position().x, 10 + painter.TextWidth("F(x) = "));
  painter.SetTextAlign(HorizontalAlign::Centre, VerticalAlign::Centre);
  const Point before = painter.Position();
  painter.Text("abc");
  EXPECT_EQ(painter.Position().x, before.x);
  EXPECT_EQ(painter.Position().y, before.y);
  EXPECT_FALSE(PixelsOf(Drawn(), 15).empty());
}

TEST_F(PainterTest, BitmapTextCellsSitAroundAnchorAsJustified) {
  // Full-block characters fill their cells, so the ink is the text's box.
  constexpr int X = 320, Y = 175;
  for (const Alignment& a : Alignments) {
    SCOPED_TRACE(a.name);
    painter.ClearPage();
    painter.SetTextAlign(a.h, a.v);
    painter.TextAt(X, Y, "\xDB\xDB\xDB");
    const Box box = BoxOf(Drawn(), Colour::White);
    ASSERT_TRUE(box.found);
    EXPECT_EQ(box.right - box.left + 1, 24);
    EXPECT_EQ(box.bottom - box.top + 1, 8);
    // For right-justified text the cells span 296 to 319 and stop one column short of the anchor.
    // Bottom-justified text spans rows 168 to 175 and includes the anchor's row, hence Y - 7 and
    // not Y - 8.
    const int left =
        a.h == HorizontalAlign::Left ? X : (a.h == HorizontalAlign::Centre ? X - 12 : X - 24);
    const int top = a.v == VerticalAlign::Top ? Y : (a.v == VerticalAlign::Centre ? Y - 4 : Y - 7);
    EXPECT_EQ(box.left, left);
    EXPECT_EQ(box.top, top);
  }
}

TEST_F(PainterTest, StrokeTextCapitalsSitAroundAnchorAsJustified) {
  constexpr int X = 320, Y = 175;
  for (const FontFace font : {FontFace::Small, FontFace::Serif}) {
    painter.SetFont(font);
    painter.SetCharSize(3, 2, 3, 2);
    const int height = painter.TextHeight("HIH");
    const int width = painter.TextWidth("HIH");
    for (const Alignment& a : Alignments) {
      SCOPED_TRACE(std::string(a.name) + " font " + std::to_string(static_cast<int>(font)));
      painter.ClearPage();
      painter.SetTextAlign(a.h, a.v);
      painter.TextAt(X, Y, "HIH");  // symmetric, capitals only
      const Box box = BoxOf(Drawn(), Colour::White);
      ASSERT_TRUE(box.found);
      EXPECT_NEAR(box.bottom - box.top, height, 1);
      // The ink lies within the advance box, a side bearing in from each end.
      const int advanceLeft = a.h == HorizontalAlign::Left
                                  ? X
                                  : (a.h == HorizontalAlign::Centre ? X - width / 2 : X - width);
      EXPECT_GE(box.left, advanceLeft);
      EXPECT_LE(box.right, advanceLeft + width);
      // The text reads the same from both ends, so the two side bearings should match. The 2
      // pixels allow for rounding the ink and the width.
      EXPECT_NEAR(box.left - advanceLeft, advanceLeft + width - box.right, 2);
      const int bottom = a.v == VerticalAlign::Bottom
                             ? Y
                             : (a.v == VerticalAlign::Centre ? Y + height / 2 : Y + height);
      EXPECT_NEAR(box.bottom, bottom, 1);
    }
  }
}

TEST_F(PainterTest, FontSizesFitTheScreensThatUseThem) {
  painter.SetFont(FontFace::Small);
  painter.SetCharSize(1, 1, 1, 1);
  painter.TextAt(100, 100, "E");
  const Box capital = BoxOf(Drawn(), Colour::White);
  EXPECT_NEAR(capital.bottom - capital.top, 7, 1);
  // The average advance of a digit has to lie between 5 and 7 pixels.
  EXPECT_NEAR(painter.TextWidth("0123456789") / 10.0, 6.0, 1.0);

  // The title lines: the serif font at 8/6 across and 8/4 down.
  painter.SetFont(FontFace::Serif);
  painter.SetCharSize(8, 6, 8, 4);
  painter.SetTextAlign(HorizontalAlign::Centre, VerticalAlign::Centre);
  for (const char* title : {"Tesmar", "Plotwell"}) {
    SCOPED_TRACE(title);
    painter.ClearPage();
    painter.TextAt(320, 215, title);
    const Box box = BoxOf(Drawn(), Colour::White);
    EXPECT_GE(box.bottom - box.top + 1, 60);
    EXPECT_LE(box.bottom - box.top + 1, 90);
    EXPECT_GT(box.left, 0);
    EXPECT_LT(box.right, ScreenWidth - 1);
  }

  // Font 0 ignores the size.
  painter.SetFont(FontFace::Bitmap8x8);
  // The 8/6 by 8/4 size is still set here, yet three characters measure 3 * 8 = 24.
  EXPECT_EQ(painter.TextWidth("abc"), 24);
  EXPECT_EQ(painter.TextHeight("abc"), 8);
}

TEST_F(PainterTest, MissingCharacterIsDrawnAsHollowBox) {
  // 0xEC has no glyph in the bitmap font; 0xB0 has none in the stroke fonts.
  ASSERT_FALSE(static_cast<const BitmapFont&>(FontFor(FontFace::Bitmap8x8)).HasGlyph(0xEC));
  painter.TextAt(100, 100, "\xEC");
  Box box = BoxOf(Drawn(), Colour::White);
  // The cell covers 100 to 107 on both axes and the box is inset by one pixel on each side, giving
  // 101 to 106.
  EXPECT_EQ(box.left, 101);
  EXPECT_EQ(box.right, 106);
  EXPECT_EQ(box.top, 101);
  EXPECT_EQ(box.bottom, 106);
  EXPECT_EQ(Drawn().At(103, 103), 0);

  for (const FontFace font : {FontFace::Small, FontFace::Serif}) {
    SCOPED_TRACE(static_cast<int>(font));
    painter.ClearPage();
    painter.SetFont(font);
    painter.SetTextAlign(HorizontalAlign::Left, VerticalAlign::Bottom);
    painter.TextAt(100, 150, "\xB0");
    box = BoxOf(Drawn(), Colour::White);
    ASSERT_TRUE(box.found);
    EXPECT_EQ(box.bottom, 150);
    EXPECT_NEAR(box.bottom - box.top, painter.TextHeight("\xB0"), 1);
    EXPECT_GT(box.right - box.left, 2);
    EXPECT_LT(box.right, 100 + painter.TextWidth("\xB0"));
    // The middle of the inked box has to be blank, which tells a hollow box from a filled one.
    EXPECT_EQ(Drawn().At((box.left + box.right) / 2, (box.top + box.bottom) / 2), 0);
  }
}

// TextBounds answers, without drawing, the box of the pixels that writing the text inks.
TEST_F(PainterTest, TextBoundsAreThePixelsTheTextInks) {
  painter.SetViewport({40, 30, 600, 330}, Clipping::On);
  for (const FontFace font : {FontFace::Bitmap8x8, FontFace::Small, FontFace::Serif}) {
    for (const Alignment& a : Alignments) {
      SCOPED_TRACE(std::string(a.name) + " font " + std::to_string(static_cast<int>(font)));
      painter.ClearPage();
      painter.SetFont(font);
      painter.SetCharSize(3, 2, 5, 4);
      painter.SetTextAlign(a.h, a.v);
      painter.TextAt(200, 150, "WiH");
      const Box drawn = BoxOf(Drawn(), Colour::White);
      const std::optional<Rect> bounds = painter.TextBounds(200, 150, "WiH");
      ASSERT_TRUE(bounds.has_value());
      // TextBounds answers in viewport coordinates and the page is read in absolute ones, so the
      // origin (40, 30) is added.
      EXPECT_EQ(bounds->left + 40, drawn.left);
      EXPECT_EQ(bounds->right + 40, drawn.right);
      EXPECT_EQ(bounds->top + 30, drawn.top);
      EXPECT_EQ(bounds->bottom + 30, drawn.bottom);

      // Each character's box lies where it stands inside the text, left to right.
      const std::optional<Rect> w = painter.TextBounds(200, 150, "WiH", 0, 1);
      const std::optional<Rect> i = painter.TextBounds(200, 150, "WiH", 1, 1);
      const std::optional<Rect> h = painter.TextBounds(200, 150, "WiH", 2);
      ASSERT_TRUE(w && i && h);
      EXPECT_EQ(w->left, bounds->left);
      EXPECT_EQ(h->right, bounds->right);
      EXPECT_LT(w->left, i->left);
      EXPECT_LT(i->right, h->right);
      EXPECT_EQ(std::min({w->top, i->top, h->top}), bounds->top);
    }
  }
  // Spaces ink nothing, and a start at index 3 is already past the last character, so neither has
  // a box.
  EXPECT_FALSE(painter.TextBounds(200, 150, "  ").has_value());
  EXPECT_FALSE(painter.TextBounds(200, 150, "WiH", 3).has_value());
}

TEST_F(PainterTest, ScopedDrawingStatePutsStyleAndViewportBackButNotThePosition) {
  painter.SetColour(Colour::LightRed);
  painter.SetFont(FontFace::Small);
  painter.SetCharSize(3, 2, 3, 2);
  painter.SetTextAlign(HorizontalAlign::Right, VerticalAlign::Centre);
  painter.SetViewport({10, 10, 100, 100}, Clipping::On);
  const int width = painter.TextWidth("WiH");
  {
    // The guard needs a name: an unnamed temporary would be destroyed at the end of this statement
    // and restore the state before the changes below.
    const ScopedDrawingState saved(painter);
    painter.SetColour(Colour::Green);
    painter.SetFont(FontFace::Serif);
    painter.SetCharSize(1, 1, 1, 1);
    painter.SetTextAlign(HorizontalAlign::Left, VerticalAlign::Top);
    painter.SetViewport({0, 0, 639, 349}, Clipping::Off);
    painter.MoveTo(300, 200);
  }
  EXPECT_EQ(painter.DrawingColour(), Colour::LightRed);
  EXPECT_EQ(painter.TextWidth("WiH"), width);
  EXPECT_EQ(painter.Viewport().left, 10);
  EXPECT_EQ(painter.Viewport().right, 100);
  EXPECT_EQ(painter.Position().x, 300);
  EXPECT_EQ(painter.Position().y, 200);
  // Clipped again to the restored viewport, and right-justified again.
  painter.ClearPage();
  // Local (200, 5) is absolute (210, 15), beyond the restored right edge of 100. It would show if
  // clipping had stayed off.
  painter.PutPixel(200, 5, Colour::White);
  EXPECT_EQ(Drawn().At(210, 15), 0);
  painter.TextAt(50, 50, "WiH");
  const Box text = BoxOf(Drawn(), Colour::LightRed);
  // The anchor is at column 10 + 50 = 60. Right-justified ink ends at 57 to 59, whereas
  // left-justified text would start at the anchor and run past it.
  EXPECT_LT(text.right, 10 + 50);
  EXPECT_GT(text.right, 10 + 50 - 4);
}

}  // namespace
}  // namespace platform
