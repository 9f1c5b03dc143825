#include "screens/math_patterns.h"

#include <gtest/gtest.h>

#include <cmath>

#include "graphics/graphics_mode.h"
#include "screens/math_patterns_internal.h"
#include "support/pixel_box.h"
#include "support/test_machine.h"

namespace screens {
namespace {

// A machine in graphics mode on a cleared page, with the standard view.
struct DrawingTest : ::testing::Test {
  testsupport::TestMachine t{testsupport::Folder::Memory};
  graphics::ViewMapping view = testsupport::StandardView();
  void SetUp() override {
    graphics::EnterGraphicsMode(t.machine);
    graphics::ClearGraphicsPage(t.machine.painter);
  }
  const platform::Page& Page() { return t.machine.display.PageAt(t.machine.painter.DrawPage()); }
  platform::Colour At(double x, double y) { return testsupport::ColourAt(Page(), view, x, y); }
  // Whether the colour is at the pixel of a world point or next to it (a line's pixels lie
  // within half a pixel of the exact line).
  bool Near(double x, double y, platform::Colour colour) {
    const graphics::PixelPoint p = graphics::WorldToPixel({x, y}, view);
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (testsupport::PixelColour(Page(), static_cast<int>(std::lround(p.x)) + dx,
                                     static_cast<int>(std::lround(p.y)) + dy) == colour) {
          return true;
        }
      }
    }
    return false;
  }
};

TEST(PolygonVertices, StartAboveTheCentreAndTurnCounterClockwise) {
  const std::vector<graphics::WorldPoint> square = PolygonVertices({1, 2}, 1, 4);
  const graphics::WorldPoint expected[] = {{1, 3}, {0, 2}, {1, 1}, {2, 2}, {1, 3}};
  ASSERT_EQ(square.size(), 5u);
  for (std::size_t i = 0; i < square.size(); ++i) {
    EXPECT_NEAR(square[i].x, expected[i].x, 1e-9) << i;
    EXPECT_NEAR(square[i].y, expected[i].y, 1e-9) << i;
  }
  const std::vector<graphics::WorldPoint> triangle = PolygonVertices({0, 0}, 2, 3);
  EXPECT_NEAR(triangle[1].x, -std::sqrt(3.0), 1e-9);
  EXPECT_NEAR(triangle[1].y, -1, 1e-9);
  EXPECT_EQ(triangle[3].x, triangle[0].x);
  EXPECT_EQ(triangle[3].y, triangle[0].y);
}

TEST(DistinctFromFill, HalvesOnlyAColourEqualToTheFill) {
  const struct {
    int colour, fill, expected;
  } cases[] = {{15, 15, 7}, {2, 2, 1}, {7, 7, 3}, {0, 9, 0}, {1, 14, 1}, {14, 2, 14}};
  for (const auto& c : cases) {
    EXPECT_EQ(DistinctFromFill(platform::ColourOfIndex(c.colour), platform::ColourOfIndex(c.fill)),
              platform::ColourOfIndex(c.expected))
        << c.fill;
  }
}

TEST_F(DrawingTest, PentagonIsFilledAndCarriesItsFiveDiagonals) {
  DrawCompletePolygon({t.machine.painter, view, {}}, 5, platform::Colour::Yellow,
                      platform::Colour::Red);
  const std::vector<graphics::WorldPoint> v = PolygonVertices({0, 0}, 1.4, 5);
  for (int i = 0; i < 5; ++i) {
    const graphics::WorldPoint& a = v[i];
    const graphics::WorldPoint& b = v[(i + 2) % 5];
    EXPECT_TRUE(Near((a.x + b.x) / 2, (a.y + b.y) / 2, platform::Colour::Red)) << "diagonal " << i;
  }
  EXPECT_EQ(At(0, 0), platform::Colour::Yellow);     // the star's inner pentagon
  EXPECT_EQ(At(0, 1.2), platform::Colour::Yellow);   // a point of the star
  EXPECT_EQ(At(0, -1.0), platform::Colour::Yellow);  // between two points of the star
  EXPECT_EQ(At(0, 1.45), platform::Colour::Black);   // outside the polygon
  EXPECT_EQ(testsupport::CountOf(Page(), platform::Colour::Blue),
            0);  // the chords cover the blue edges
}

struct GridCase {
  platform::Colour lineColour;
  platform::Colour fillColour;
};

// Cells between the ellipses and hyperbolas are in the fill colour, which they could only get
// from a fill made before the inner curves cut the disc up.
TEST_F(DrawingTest, ConfocalGridFillsItsOutermostEllipseBeforeTheInnerCurves) {
  for (const GridCase c : {GridCase{platform::Colour::Red, platform::Colour::Yellow},
                           GridCase{platform::Colour::Black, platform::Colour::LightCyan}}) {
    graphics::ClearGraphicsPage(t.machine.painter);
    DrawConfocalGrid({t.machine.painter, view, {}}, c.lineColour, c.fillColour, 1);
    const double delta = 2 * M_PI / 18;
    const auto cell = [this](double mu, double nu) {
      return At(0.5 * std::cosh(mu) * std::cos(nu), 0.5 * std::sinh(mu) * std::sin(nu));
    };
    EXPECT_EQ(cell(4.5 * delta, 0.5 * delta), c.fillColour) << c.lineColour;
    EXPECT_EQ(cell(0.5 * delta, 2.5 * delta), c.fillColour) << c.lineColour;
    EXPECT_EQ(cell(2.5 * delta, 13.5 * delta), c.fillColour) << c.lineColour;
    EXPECT_TRUE(Near(1.0, 0, c.lineColour)) << c.lineColour;  // branch nu = 0 on the x axis
    EXPECT_EQ(At(2.0, 1.3), platform::Colour::Black) << c.lineColour;  // outside
    EXPECT_GT(testsupport::CountOf(Page(), c.fillColour), 70000) << c.lineColour;
  }
}

struct StopCase {
  const char* name;
  std::string busyKey;
  std::string keys;
  bool returns;
};

TEST(ShowMathPatterns, StopsAfterTheFigureInProgressThenReadsTwoLines) {
  const StopCase cases[] = {
      {"Enter stops, one more Enter returns", "{busy}{enter}", "{enter}", true},
      {"space stops, two Enters return", "{busy} ", "{enter}{enter}", true},
      {"space stops, one Enter is not enough", "{busy} ", "{enter}", false},
  };
  for (const StopCase& c : cases) {
    testsupport::TestMachine t{testsupport::Folder::Memory};
    t.host.keepPagesAtPauses = true;
    t.Type(c.busyKey + c.keys);
    try {
      ShowMathPatterns(t.machine, testsupport::StandardView());
      EXPECT_TRUE(c.returns) << c.name;
      EXPECT_FALSE(t.machine.display.GraphicsMode()) << c.name;
    } catch (const platform::ProgramExit& exit) {
      EXPECT_FALSE(c.returns) << c.name;
      EXPECT_EQ(exit.status, 125) << c.name;
    }
    EXPECT_FALSE(t.host.KeysLeft()) << c.name;
    // One figure, finished with its one-second wait before the key was looked at.
    EXPECT_EQ(t.host.pagesAtPauses.size(), 1u) << c.name;
    EXPECT_GE(t.host.VirtualMilliseconds() - hosts::NoonMs, 1000u) << c.name;
  }
}

}  // namespace
}  // namespace screens
