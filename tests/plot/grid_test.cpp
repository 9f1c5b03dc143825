/*
 * Checks the arithmetic that places grid lines and labels, then draws whole frames on a simulated
 * screen and judges them by the pixels left on its page. The arithmetic tests walk tables of
 * inputs with known answers. The frame tests chain the helpers: SetWith gives a function set,
 * PlotView turns its ranges into a view, DrawFrame draws it, and PixelX and PixelY turn plot
 * coordinates into the pixels to look at. Keys waiting at the simulated keyboard cut drawing
 * short, and a count of keyboard queries bounds the work done on extreme windows.
 */
#include "plot/grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "document/file_list.h"
#include "eval/numeric.h"
#include "graphics/world_drawing.h"
#include "platform/rounding.h"
#include "plot/grid_arithmetic.h"
#include "plot/grid_internal.h"
#include "support/test_machine.h"

namespace plot {
namespace {

using graphics::ScreenLayout;
using graphics::ViewMapping;
using testsupport::Around;
using testsupport::BoxOf;
using testsupport::CountOf;
using testsupport::GraphicsMachine;

// Drawing calls and pixel counts share this colour; if a frame were drawn in another one, the
// counts would miss its ink.
constexpr platform::Colour GridColourName = platform::Colour::LightRed;

// The plot views of a set on the uncalibrated 640 x 350 screen: area centred at (12.5, 6.8),
// 20.4 by 13.6 layout units (13.6 square for polar), zoom 0.85.
ViewMapping PlotView(const document::PlotParameters& plot) {
  ViewMapping view = testsupport::StandardView();
  view.AreaCentreX = 12.5;
  view.AreaCentreY = 6.8;
  view.AreaWidth = plot.Coordinates == document::CoordinateSystem::Polar ? 13.6 : 20.4;
  view.AreaHeight = 13.6;
  view.Zoom = 0.85;
  // Polar and elliptical windows depend on the y range alone: limits of -10 and 10 give r = 10 and
  // a polar window of -10 to 10 both ways, whatever XMin and XMax hold.
  const double r = std::max(std::fabs(plot.YMax), std::fabs(plot.YMin));
  const double q = eval::EllipticPoint(plot.FociDistance, r, eval::Pi / 2).y;
  switch (plot.Coordinates) {
    case document::CoordinateSystem::Polar:
      view.WindowXMin = view.WindowYMin = -r;
      view.WindowXMax = view.WindowYMax = r;
      break;
    case document::CoordinateSystem::Elliptical:
      view.WindowXMin = -1.445 * q;
      view.WindowYMin = -q;
      view.WindowXMax = 1.445 * q;
      view.WindowYMax = q;
      break;
    default:
      view.WindowXMin = plot.XMin;
      view.WindowYMin = plot.YMin;
      view.WindowXMax = plot.XMax;
      view.WindowYMax = plot.YMax;
  }
  // Has to follow the last change of a field. Tests that alter the window or the calibration
  // factors afterwards call it again for the same reason.
  graphics::RecomputeView(view);
  return view;
}

// The standard set fills in whatever the grid tests do not mention, so it is built first and the
// limits are written over it. The limits are not checked here, which lets tests ask for mirrored
// ranges such as 5 to -5 or an empty one such as 2 to 2.
document::FunctionSet SetWith(char coordinates, double xmin, double xmax, double ymin,
                              double ymax) {
  document::FunctionSet set;
  document::BuildStandardSet(set);
  set.Plot.Coordinates = document::CoordinateSystemNamed(coordinates);
  set.Plot.XMin = xmin;
  set.Plot.XMax = xmax;
  set.Plot.YMin = ymin;
  set.Plot.YMax = ymax;
  return set;
}

// The text style the plot driver hands to the grid.
ScreenLayout PlotLayout() {
  ScreenLayout layout;
  graphics::DefaultTextStyle(layout);
  layout.Font = platform::FontFace::Small;
  layout.TextScale = 1.0;
  layout.TextColour = GridColourName;
  return layout;
}

void DrawFrame(GraphicsMachine& screen, const document::FunctionSet& set, const ViewMapping& view) {
  screen.machine.painter.SetColour(GridColourName);
  DrawGrid({screen.machine.painter, view, PlotLayout()}, screen.machine.keyboard, set,
           GridColourName);
}

// Works from the same view the frame was drawn with, so expected columns follow from plot
// coordinates and need no pixel numbers written into the tests.
int PixelX(const ViewMapping& view, double x) {
  return platform::RoundToInt(graphics::ToPixel(x, 'x', view));
}
int PixelY(const ViewMapping& view, double y) {
  return platform::RoundToInt(graphics::ToPixel(y, 'y', view));
}

// The result e stands for a step of 10 to the power e. A span of 20 takes steps of 10 and has 2
// parts, 19.998 still takes steps of 1, and 1.9 drops to steps of 0.1. The sign does not matter,
// as -20 gives the same 1 as 20, and a zero span gives 0.
TEST(GridExponent, GivesTheStepThatCutsTheSpanIntoTwoToTwentyParts) {
  struct Case {
    double span;
    int e;
  };
  const Case cases[] = {
      {3, 0},   {20, 1},   {0.5, -1}, {15, 0},     {6.4, 0}, {4, 0},     {2, 0}, {1.9, -1},
      {200, 2}, {2000, 3}, {-20, 1},  {19.998, 0}, {0, 0},   {0.02, -3},  // a negative whole
                                                                          // logarithm still loses
                                                                          // one: 20 steps of 0.001
  };
  for (const Case& c : cases) EXPECT_EQ(GridExponent(c.span), c.e) << c.span;
}

// From -3.2 to 3.2 in steps of 1 the count starts at -3, the limit cut towards zero, so j 0 with k
// 5 gives -3 + 0.5 = -2.5. The start may lie before the interval: 0.25 in steps of 0.1 begins at
// 0.2. In the mirrored 3.2 to -3.2 the index is negative, and j -1 gives 3.
TEST(GridValue, CountsStepsAndTenthsFromTheMultipleAtTheStart) {
  struct Case {
    double a, b;
    int e, j, k;
    double value;
  };
  const Case cases[] = {
      {0, 15, 0, 3, 0, 3},         {-3.2, 3.2, 0, 0, 0, -3}, {-3.2, 3.2, 0, 0, 5, -2.5},
      {3.2, -3.2, 0, -1, 0, 3},    {0.25, 1, -1, 0, 0, 0.2}, {0, 0.5, -1, 3, 0, 0.3},
      {0, 100, 1, 10, 0, 100},     {0, 5000, 3, 5, 0, 5000}, {1000, 1001, -1, 2, 0, 1000.2},
      {-9.999, 9.999, 0, 9, 0, 0},
  };
  for (const Case& c : cases) {
    // The comparison is exact. A value built as 3 * 0.1, which is 0.30000000000000004 in doubles,
    // would fail the row that wants 0.3.
    EXPECT_EQ(GridValue(c.a, c.b, c.e, c.j, c.k), c.value)
        << c.a << ".." << c.b << " e " << c.e << " j " << c.j << " k " << c.k;
  }
}

struct Mark {
  double v;
  int j, k;
};

// Records an uninterrupted walk: the key query answers false throughout, so the marks come back in
// the order visited.
std::vector<Mark> Marks(double a, double b, int e) {
  std::vector<Mark> marks;
  StepThroughInterval(
      a, b, e, [] { return false; },
      [&](double v, int j, int k) {
        marks.push_back({v, j, k});
      });
  return marks;
}

// Keeps the marks with k 0, which lie on whole steps, and drops the tenths between them.
std::vector<double> Majors(const std::vector<Mark>& marks) {
  std::vector<double> values;
  for (const Mark& m : marks) {
    if (m.k == 0) values.push_back(m.v);
  }
  return values;
}

TEST(StepThroughInterval, VisitsEveryTenthInsideTheIntervalIncludingItsEnds) {
  const std::vector<Mark> marks = Marks(0, 15, 0);
  EXPECT_EQ(marks.size(), 151u);  // 0, 0.1, ..., 15
  std::vector<double> expected;
  for (int v = 0; v <= 15; ++v) expected.push_back(v);
  EXPECT_EQ(Majors(marks), expected);
  // Strict growth rules out a point visited twice, for instance once as the last tenth of a step
  // and again as the start of the next.
  for (std::size_t i = 1; i < marks.size(); ++i) EXPECT_LT(marks[i - 1].v, marks[i].v);

  // Here the limits are themselves whole steps, 100 in steps of 10 and -0.3 in steps of 0.1, so a
  // rounding error in the range test would lose them.
  EXPECT_EQ(Majors(Marks(0, 100, 1)).back(), 100);
  EXPECT_EQ(Majors(Marks(-0.3, 0.3, -1)).front(), -0.3);
}

TEST(StepThroughInterval, WalksAMirroredIntervalWithNegativeStepIndices) {
  const std::vector<Mark> marks = Marks(3.2, -3.2, 0);
  // Sorted before the comparison, so the test fixes which whole steps are met and leaves the
  // direction of the walk open.
  std::vector<double> majors = Majors(marks);
  std::sort(majors.begin(), majors.end());
  EXPECT_EQ(majors, (std::vector<double>{-3, -2, -1, 0, 1, 2, 3}));
  for (const Mark& m : marks) EXPECT_LT(m.j, 0) << m.v;
}

TEST(StepThroughInterval, DrawsNothingMoreOnceAKeyIsWaiting) {
  int asked = 0;
  int drawn = 0;
  bool drawnAfterKey = false;
  // The query first answers true on its 41st call. Both callbacks share that counter, so a mark
  // drawn after the true answer sets drawnAfterKey.
  StepThroughInterval(
      0, 15, 0, [&] { return ++asked > 40; },
      [&](double, int, int) {
        ++drawn;
        drawnAfterKey = drawnAfterKey || asked > 40;
      });
  EXPECT_GT(drawn, 0);
  EXPECT_LT(drawn, 151);
  EXPECT_FALSE(drawnAfterKey);
  EXPECT_EQ(asked, 41);  // the first true answer ends the walk
}

// A negative exponent sets the number of decimals: -2 writes 0.25 and also turns 0 into 0.00,
// while exponents from 0 up write whole numbers. Negative zero has to lose its sign, or the axis
// would carry a label "-0".
TEST(GridLabelText, WritesTheDecimalsTheStepNeeds) {
  struct Case {
    double v;
    int e;
    const char* text;
  };
  const Case cases[] = {
      {0.25, -2, "0.25"},  {-3, 0, "-3"},
      {20, 1, "20"},       {GridValue(0, 1, -1, 3, 0), -1, "0.3"},
      {0, -2, "0.00"},     {-0.0, 0, "0"},
      {-1000, 3, "-1000"}, {1000.2, -1, "1000.2"},
  };
  for (const Case& c : cases) EXPECT_EQ(GridLabelText(c.v, c.e), c.text) << c.v;
}

ViewMapping WindowX(double xmin, double xmax) {
  return PlotView(SetWith('R', xmin, xmax, -1, 1).Plot);
}

// The digit is that of the width, not of a limit: -9.999 to 9.999 spans 19.998 and counts, and so
// does 0.15, while 0.099 starts with 9. The widths 1, 10 and 1000 sit right on the edge, where a
// rounding error could tip the answer.
TEST(SpanStartsWithOne, TellsWhetherTheLeadingDigitOfTheXSpanIsOne) {
  struct Case {
    double xmin, xmax;
    bool one;
  };
  const Case cases[] = {
      {0, 15, true},     {-9.999, 9.999, true}, {-3.2, 3.2, false}, {0, 0.15, true},
      {0, 10, true},     {0, 1, true},          {0, 1000, true},    {0, 2, false},
      {0, 0.099, false}, {5, 0, false},  // mirrored: never called for labels, and must not loop
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SpanStartsWithOne(WindowX(c.xmin, c.xmax)), c.one) << c.xmin << ".." << c.xmax;
  }
}

// Thinning goes by the step index, not by the value. From -9.999 the steps start at -9, so -8 has
// index 1 and loses its label, while 0 has the odd index 9 and keeps it as the exception. A span
// of 6.4 is not thinned, and neither is the negative index of a mirrored range.
TEST(LabelThinnedOut, LeavesOutOddPositiveStepsOfASpanStartingWithOneExceptZero) {
  struct Case {
    double xmin, xmax, v;
    int j;
    bool thinned;
  };
  const Case cases[] = {
      {0, 15, 1, 1, true},          {0, 15, 2, 2, false},         {0, 15, 13, 13, true},
      {-9.999, 9.999, -8, 1, true}, {-9.999, 9.999, 0, 9, false}, {-9.999, 9.999, -9, 0, false},
      {-3.2, 3.2, -2, 1, false},    {15, 0, 14, -1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LabelThinnedOut(WindowX(c.xmin, c.xmax), c.v, c.j), c.thinned)
        << c.xmin << ".." << c.xmax << " v " << c.v;
  }
}

// Length in pixels of the run of `colour` going up from (x, y).
int RunUp(const platform::Page& page, int x, int y, platform::Colour colour) {
  // Rows are numbered from the top, so y - n climbs the screen. The start pixel is part of the
  // run, and a start in another colour gives 0.
  int n = 0;
  while (testsupport::PixelColour(page, x, y - n) == colour) ++n;
  return n;
}

TEST(RectangularFrame, DrawsGridLinesAtEveryStepAndLabelsOnlyEvenValuesForSpanFifteen) {
  const document::FunctionSet set = SetWith('R', 0, 15, -2, 2);
  const ViewMapping view = PlotView(set.Plot);
  GraphicsMachine screen;
  DrawFrame(screen, set, view);
  const platform::Page& page = screen.Page();

  const int top = PixelY(view, 2), bottom = PixelY(view, -2);
  const int left = PixelX(view, 0), right = PixelX(view, 15);
  const int labelBand = bottom + 14;
  // The steps of this span start at 0, so index and value agree and the odd values are the ones
  // without a label. Their lines must still be there.
  for (int v = 0; v <= 15; ++v) {
    const int x = PixelX(view, v);
    // The box is one pixel wide, so its count equals its height only if the line runs from border
    // to border without a hole.
    EXPECT_EQ(CountOf(page, GridColourName, {x, top, x, bottom}), bottom - top + 1) << "line " << v;
    const testsupport::Box label =
        BoxOf(page, GridColourName, {x - 5, bottom + 2, x + 5, labelBand});
    if (v % 2 == 0) {
      ASSERT_TRUE(label.found) << "label " << v;
      EXPECT_NEAR((label.left + label.right) / 2.0, x, 1.5) << "label " << v;
      EXPECT_GT(label.top, bottom) << "label " << v << " touches the border";
    } else {
      EXPECT_FALSE(label.found) << "label " << v;
    }
  }
  // Half-step ticks are twice as long as the minor ones, on the bottom side.
  const int minor = RunUp(page, PixelX(view, 0.3), bottom, GridColourName);
  // The step is 1, so 0.3 is an ordinary tenth and 0.5 the half step. Both runs include the border
  // pixel they start from, hence the tolerance: a minor run of 3 allows a half-step run of 5 to 7.
  const int half = RunUp(page, PixelX(view, 0.5), bottom, GridColourName);
  EXPECT_GE(minor, 2);
  EXPECT_NEAR(half, 2 * minor, 1);

  // y labels -2..2 stand left of the border, one blank short of it.
  for (int v = -2; v <= 2; ++v) {
    const int y = PixelY(view, v);
    // Rows above the x labels, which start two rows below the border.
    const testsupport::Box label = BoxOf(page, GridColourName, {0, y - 3, left - 1, y + 1});
    ASSERT_TRUE(label.found) << "y label " << v;
    EXPECT_GE(left - label.right, 3) << "y label " << v;
    EXPECT_LE(left - label.right, 8) << "y label " << v;
  }
  // The caption "X(x)" just right of the lower right corner.
  const testsupport::Box caption =
      BoxOf(page, GridColourName, {right + 2, bottom - 8, 639, bottom + 8});
  ASSERT_TRUE(caption.found);
  EXPECT_GT(caption.left, right + 3);
  EXPECT_GT(caption.Width(), 15);
}

TEST(PolarFrame, DrawsTenRingsWithGapsAtTheTopForYMaxTen) {
  const document::FunctionSet set = SetWith('P', -5, 5, -10, 10);
  const ViewMapping view = PlotView(set.Plot);
  GraphicsMachine screen;
  DrawFrame(screen, set, view);
  const platform::Page& page = screen.Page();

  // Turns a polar position into a pixel and tells whether grid ink lies near it. The neighbourhood
  // takes up pixel rounding and the slight sag of the chords; labels are looked for with a wider
  // radius of 3.
  auto lit = [&](double r, double degrees, int radius = 1) {
    const double t = degrees * eval::Pi / 180;
    const graphics::PixelPoint p = graphics::WorldToPixel({r * std::cos(t), r * std::sin(t)}, view);
    return CountOf(page, GridColourName,
                   Around(platform::RoundToInt(p.x), platform::RoundToInt(p.y), radius)) > 0;
  };
  for (int r = 1; r <= 10; ++r) {
    // The angle shrinks as the ring grows, which keeps the opening about equally wide: 50 degrees
    // for ring 1, 17 for ring 3 and 5 for ring 10. Ring 3 then starts at 107, takes round(326 / 5)
    // = 65 chords, or 325 degrees, and ends at 72.
    const double gap = std::round(50.0 / r);
    // The ring starts at 90 + gap and stops after a whole number of 5-degree chords, up to
    // 2.5 degrees past 90 - gap.
    const double end = (90 + gap) + std::round((360 - 2 * gap) / 5) * 5 - 360;
    EXPECT_TRUE(lit(r, 30)) << "ring " << r;
    EXPECT_TRUE(lit(r, 90 + gap + 3)) << "ring " << r << " left of its gap";
    EXPECT_TRUE(lit(r, end - 3)) << "ring " << r << " right of its gap";
    // Inside the gap, clear of the label in its middle and of the ticks on the rays at 45 and
    // 135 degrees.
    EXPECT_FALSE(lit(r, 90 + std::min(0.7 * gap, 25.0))) << "ring " << r << " in its gap";
    // Measured from the ring's real end. Ring 1 is probed at 90 - 25 = 65 degrees; ring 10 ends at
    // 85 and is probed at 90 - 3.5 = 86.5.
    EXPECT_FALSE(lit(r, 90 - std::min(0.7 * (90 - end), 25.0))) << "ring " << r << " in its gap";
    EXPECT_TRUE(lit(r, 90, 3)) << "label " << r;
  }
  EXPECT_FALSE(lit(5.5, 30));     // no ring at half steps
  EXPECT_FALSE(lit(10.7, 30));    // nor beyond ymax
  EXPECT_TRUE(lit(10.7, 90, 3));  // the label pi/2
}

TEST(DrawAngleLabel, LaysTheBarAlongTheTopOfTheNOneBeyondEachLeg) {
  // The expected overhang is one pixel at both sizes, so it must not grow with the text.
  for (double scale : {1.0, 2.0}) {
    const ViewMapping view = PlotView(SetWith('P', -5, 5, -10, 10).Plot);
    ScreenLayout layout = PlotLayout();
    layout.TextScale = scale;
    GraphicsMachine plain;
    // Draws the same text at the same place without the bar, so the two pages differ only where
    // the bar added ink.
    graphics::WorldText({plain.machine.painter, view, layout}, 0, 10.7,
                        AngleLabelText(2));  // " n  "
    GraphicsMachine labelled;
    DrawAngleLabel({labelled.machine.painter, view, layout}, 2);

    const testsupport::Box n = BoxOf(plain.Page(), GridColourName);
    ASSERT_TRUE(n.found);
    testsupport::Box bar;
    for (int y = 0; y < platform::ScreenHeight; ++y) {
      for (int x = 0; x < platform::ScreenWidth; ++x) {
        // Bar pixels that fall on ink of the letter look alike on both pages and drop out here.
        // The extent still comes out right, because the bar's outermost pixels lie beyond the
        // letter.
        if (labelled.Page().At(x, y) == plain.Page().At(x, y)) continue;
        bar.found = true;
        bar.left = std::min(bar.left, x);
        bar.right = std::max(bar.right, x);
        bar.top = std::min(bar.top, y);
        bar.bottom = std::max(bar.bottom, y);
      }
    }
    ASSERT_TRUE(bar.found) << scale;
    EXPECT_EQ(bar.top, n.top) << scale;
    EXPECT_EQ(bar.bottom, n.top) << scale;
    EXPECT_EQ(bar.left, n.left - 1) << scale;
    EXPECT_EQ(bar.right, n.right + 1) << scale;
  }
}

TEST(EllipticalFrame, DrawsNoSegmentWithAnEndOutsideTheWindow) {
  document::FunctionSet set = SetWith('E', -5, 5, -1.59, 1.59);
  set.Plot.FociDistance = 2;
  // The window of the plot, cut to its middle half, so that most curves leave it.
  ViewMapping view = PlotView(set.Plot);
  // Only the view is narrowed. The set keeps its full ranges, so DrawGrid meets curves that run
  // past the window.
  view.WindowXMin /= 2;
  view.WindowXMax /= 2;
  view.WindowYMin /= 2;
  view.WindowYMax /= 2;
  graphics::RecomputeView(view);
  GraphicsMachine screen;
  DrawFrame(screen, set, view);
  // A copy, so the blanking below leaves the screen's own page alone.
  platform::Page page = screen.Page();

  // Blank the labels of the half-hyperbolas, which stand at mu = m wherever that lies.
  for (int i = -11; i <= 12; ++i) {
    const graphics::PixelPoint p =
        graphics::WorldToPixel(eval::EllipticPoint(2, 1.59, i * eval::Pi / 12), view);
    // The 24 values of i stand 15 degrees apart, one for each half-hyperbola. Each label loses a
    // block of 41 by 13 pixels, so that its text is not mistaken for a stray segment.
    const int cx = platform::RoundToInt(p.x), cy = platform::RoundToInt(p.y);
    for (int yy = cy - 6; yy <= cy + 6; ++yy) {
      for (int xx = cx - 20; xx <= cx + 20; ++xx) page.Set(xx, yy, 0);
    }
  }
  const int left = PixelX(view, view.WindowXMin), right = PixelX(view, view.WindowXMax);
  const int top = PixelY(view, view.WindowYMax), bottom = PixelY(view, view.WindowYMin);
  // Without this check an empty page would pass the comparison that follows.
  EXPECT_GT(CountOf(page, GridColourName, {left, top, right, bottom}), 500);
  // All ink on the page must also be found within the window, give or take one pixel for rounding
  // at its edge.
  EXPECT_EQ(CountOf(page, testsupport::AnyInk),
            CountOf(page, testsupport::AnyInk, {left - 1, top - 1, right + 1, bottom + 1}));
}

TEST(DrawGrid, LeavesOnlyTheBorderAndCaptionOfARectangularFrameWhenAKeyIsWaiting) {
  const document::FunctionSet set = SetWith('R', 0, 15, -2, 2);
  const ViewMapping view = PlotView(set.Plot);
  GraphicsMachine screen;
  screen.host.AddBusyKey('x');
  DrawFrame(screen, set, view);
  const platform::Page& page = screen.Page();

  const int top = PixelY(view, 2), bottom = PixelY(view, -2);
  const int left = PixelX(view, 0), right = PixelX(view, 15);
  // Inset by one pixel on each side, since the border's own lines would otherwise be counted.
  EXPECT_EQ(CountOf(page, GridColourName, {left + 1, top + 1, right - 1, bottom - 1}), 0);
  EXPECT_EQ(CountOf(page, GridColourName, {left, top, left, bottom}), bottom - top + 1);
  EXPECT_EQ(CountOf(page, GridColourName, {left, bottom, right, bottom}), right - left + 1);
  EXPECT_EQ(CountOf(page, GridColourName, {0, 0, left - 1, 349}), 0);           // no y labels
  EXPECT_EQ(CountOf(page, GridColourName, {left, bottom + 1, right, 349}), 0);  // no x labels
  EXPECT_GT(CountOf(page, GridColourName, {right + 2, 0, 639, 349}), 0);        // the caption
  EXPECT_TRUE(screen.machine.keyboard.KeyWaiting());  // the key is left for the plot
}

TEST(DrawGrid, DrawsNothingOfAPolarOrEllipticalFrameWhenAKeyIsWaitingNorForOtherLetters) {
  struct Case {
    char coordinates;
    bool keyWaiting;
  };
  // Each cause is tested alone: 'P' and 'E' would draw if no key were waiting, while 'X' and 'r'
  // fail with the keyboard idle. The lower-case 'r' shows that case matters.
  for (const Case c : {Case{'P', true}, Case{'E', true}, Case{'X', false}, Case{'r', false}}) {
    const document::FunctionSet set = SetWith(c.coordinates, -5, 5, -2, 2);
    GraphicsMachine screen;
    if (c.keyWaiting) screen.host.AddBusyKey('x');
    DrawFrame(screen, set, PlotView(set.Plot));
    EXPECT_EQ(CountOf(screen.Page(), testsupport::AnyInk), 0) << c.coordinates;
  }
}

TEST(DrawGrid, DrawsNothingForAnEmptyWindow) {
  document::FunctionSet set = SetWith('R', 2, 2, -1, 1);
  for (char coordinates : {'R', 'P', 'E'}) {
    set.Plot.Coordinates = document::CoordinateSystemNamed(coordinates);
    ViewMapping view = PlotView(set.Plot);
    // Needed for 'P' and 'E', whose windows come from the y range and would otherwise be -1 to 1
    // wide for 'P' and equally non-empty for 'E'.
    view.WindowXMax = view.WindowXMin;
    EXPECT_FALSE(graphics::RecomputeView(view));
    GraphicsMachine screen;
    DrawFrame(screen, set, view);
    EXPECT_EQ(CountOf(screen.Page(), testsupport::AnyInk), 0) << coordinates;
  }
}

// Every loop of a frame asks whether a key is waiting before each step, so the number of times
// it asks bounds the steps it took: the 43 step indices with their ten tenths on each
// rectangular axis and on the polar radius, the 22 ellipses of 71 chords and 24 half-hyperbolas
// of 21 chords of the elliptical grid.
int MostKeyTests(char coordinates) {
  // 43 indices with 11 queries each make 473, so the limits are 946 for 'R', 473 for 'P' and 22 *
  // 72 + 24 * 22 = 2112 for the elliptical grid, where each curve is allowed one query more than
  // it has chords.
  constexpr int Steps = (LastStepIndex - FirstStepIndex + 1) * 11;
  switch (coordinates) {
    case 'R':
      return 2 * Steps;
    case 'P':
      return Steps;
    default:
      return 22 * 72 + 24 * 22;
  }
}

TEST(DrawGrid, FinishesForExtremeWindowsAndCalibrations) {
  struct Case {
    const char* name;
    double factor;  // times the calibration factors
    double xmin, xmax, ymin, ymax;
  };
  // The far-out window strains the arithmetic: doubles near 1e12 lie about 0.00012 apart, more
  // than a tenth of its 0.001 step, so neighbouring marks can fall on the same value.
  const Case cases[] = {
      {"huge factors", 1e30, -10, 10, -7, 7},
      {"zero factors", 0, -10, 10, -7, 7},
      {"widest window", 1, -1.7e38, 1.7e38, -1.7e38, 1.7e38},
      {"tiny window far out", 1, 1e12, 1e12 + 0.01, -1e-30, 1e-30},
      {"mirrored", 1, 5, -5, 3, -3},
  };
  for (const Case& c : cases) {
    for (char coordinates : {'R', 'P', 'E'}) {
      document::FunctionSet set = SetWith(coordinates, c.xmin, c.xmax, c.ymin, c.ymax);
      ViewMapping view = PlotView(set.Plot);
      view.PixelsPerUnitX *= c.factor;
      view.PixelsPerUnitY *= c.factor;
      graphics::RecomputeView(view);
      testsupport::GraphicsMachine screen;
      int keyTests = 0;
      // Counts the queries without queuing a key, so the drawing runs its full course.
      screen.host.onKeyTest = [&keyTests] { ++keyTests; };
      platform::Machine& machine = screen.machine;
      machine.painter.SetColour(GridColourName);
      DrawGrid({machine.painter, view, PlotLayout()}, machine.keyboard, set, GridColourName);
      const platform::Page& page = screen.Page();
      EXPECT_LE(keyTests, MostKeyTests(coordinates)) << c.name << " " << coordinates;
      // Equal totals mean that no ink of another colour was left behind, even where coordinates
      // run far off the screen.
      EXPECT_EQ(CountOf(page, testsupport::AnyInk), CountOf(page, GridColourName))
          << c.name << " " << coordinates;
    }
  }
}

}  // namespace
}  // namespace plot
