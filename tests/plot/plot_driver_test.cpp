#include "plot/plot_driver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/file_list.h"
#include "document/real48.h"
#include "eval/evaluate.h"
#include "eval/evaluate_internal.h"
#include "eval/form_builder.h"
#include "eval/numeric.h"
#include "graphics/formula_display.h"
#include "graphics/formula_text.h"
#include "platform/machine.h"
#include "platform/rounding.h"
#include "plot/grid.h"
#include "plot/plot_driver_internal.h"
#include "support/test_machine.h"

namespace plot {
namespace {

using document::FunctionSet;
using document::ToReal48;
using eval_test::MakeBlock;
using graphics::ViewMapping;
using platform::Page;
using testsupport::Around;
using testsupport::BoxOf;
using testsupport::CountOf;

using testsupport::UncalibratedView;

// The view the plot command draws with.
ViewMapping PlotViewOf(const FunctionSet& set) {
  ViewMapping view = UncalibratedView();
  const document::PlotParameters& p = set.Plot;
  using document::CoordinateSystem;
  if (p.Coordinates == CoordinateSystem::Rectangular)
    SetRectangularView(view, p.XMin, p.YMin, p.XMax, p.YMax);
  if (p.Coordinates == CoordinateSystem::Polar) SetPolarView(view, PolarRadius(p));
  if (p.Coordinates == CoordinateSystem::Elliptical)
    SetEllipticalView(view, EllipticalHalfHeight(p));
  return view;
}

platform::Point PixelOf(const ViewMapping& view, double x, double y) {
  const graphics::PixelPoint p = graphics::WorldToPixel({x, y}, view);
  return {platform::RoundToInt(p.x), platform::RoundToInt(p.y)};
}

// The window's pixel box, one pixel wider on each side for rounding.
platform::Rect WindowBox(const ViewMapping& view) {
  return {platform::RoundToInt(view.PixelXOfXMin) - 1, platform::RoundToInt(view.PixelYOfYMax) - 1,
          platform::RoundToInt(view.PixelXOfXMax) + 1, platform::RoundToInt(view.PixelYOfYMin) + 1};
}

bool Near(const Page& page, platform::Colour colour, platform::Point p) {
  return CountOf(page, colour, Around(p.x, p.y, 2)) > 0;
}

document::FormBlock Constant(double c) {
  return MakeBlock({ToReal48(c)});
}
// c2 x^0 t(c3 x + 0): amplitude times the named function of frequency times x (x ≠ 0).
document::FormBlock Trig(double amplitude, double frequency, const char* name) {
  return MakeBlock({0, 0, ToReal48(amplitude), ToReal48(frequency)}, {{0, 1}}, name, name);
}

FunctionSet StandardSet() {
  FunctionSet set;
  document::BuildStandardSet(set);
  return set;
}

FunctionSet SetWith(char coordinates, double xmin, double xmax, double ymin, double ymax,
                    int points) {
  FunctionSet set = StandardSet();
  set.Plot.Coordinates = document::CoordinateSystemNamed(coordinates);
  set.Plot.XMin = ToReal48(xmin);
  set.Plot.XMax = ToReal48(xmax);
  set.Plot.YMin = ToReal48(ymin);
  set.Plot.YMax = ToReal48(ymax);
  set.Plot.PointCount = static_cast<std::int16_t>(points);
  return set;
}

void Use(FunctionSet& set, document::Function function, document::FormKind kind,
         const document::FormBlock& block) {
  set.ChosenForm[document::Index(function)] = kind;
  set.Definition(function).Form(kind) = block;
}

// A plot command on a headless machine: the screen is kept when the command waits for the
// line that ends it, then Enter is typed.
struct PlotRun : testsupport::TestMachine {
  platform::Page shot;

  void Run(FunctionSet set, Curves curves, bool busyKeyFirst = false) {
    if (busyKeyFirst) host.AddBusyKey('x');
    host.AddAction([this](platform::ShownScreen& s) { shot = s.Picture(); });
    host.AddKey(platform::KeyEnter);
    PlotCommand(machine, UncalibratedView(), curves, set);
  }
};

// The frame alone, as the plot draws it.
std::unique_ptr<testsupport::GraphicsMachine> FrameOnly(const FunctionSet& set) {
  auto screen = std::make_unique<testsupport::GraphicsMachine>();
  graphics::ScreenLayout layout;
  graphics::DefaultTextStyle(layout);
  layout.Font = platform::FontFace::Small;
  layout.TextScale = 1.0;
  layout.TextColour = FrameColour;
  screen->machine.painter.SetColour(platform::ColourOfIndex(platform::Index(FrameColour)));
  DrawGrid({screen->machine.painter, PlotViewOf(set), layout}, screen->machine.keyboard, set,
           FrameColour);
  return screen;
}

TEST(PlotParameterProblem, NamesTheParameterThatCannotBeSampledOrMapped) {
  struct Case {
    const char* what;
    FunctionSet set;
    std::string problem;  // a part of the line; empty: plottable
  };
  FunctionSet noPoints = StandardSet();
  noPoints.Plot.PointCount = 0;
  FunctionSet negativePoints = StandardSet();
  negativePoints.Plot.PointCount = -25;
  FunctionSet noFoci = SetWith('E', -3, 3, -1.59, 1.59, 25);
  noFoci.Plot.FociDistance = 0;
  FunctionSet negativeFoci = SetWith('E', -3, 3, -1.59, 1.59, 25);
  negativeFoci.Plot.FociDistance = -2;
  FunctionSet otherLetter = StandardSet();
  otherLetter.Plot.Coordinates = document::CoordinateSystemNamed('Q');
  // 2^23 and 2^23 + 2^-16 are neighbouring Real48s; 32767 steps of 2^-16 / 32767 each are
  // smaller than half the spacing of doubles there, so x + dx = x.
  const double big = 8388608.0;
  const double next = 1.0 / 65536;
  FunctionSet wideFoci = SetWith('E', -3, 3, -1.59, 1.59, 25);
  wideFoci.Plot.FociDistance = 1e7;
  const Case cases[] = {
      {"standard set", StandardSet(), ""},
      {"no points", noPoints, "number of points is not positive"},
      {"negative points", negativePoints, "number of points is not positive"},
      {"empty x range", SetWith('R', 2, 2, -1, 1, 25), "x range is empty"},
      {"stalled step", SetWith('R', big, big + next, -1, 1, 32767), "x range is too narrow"},
      {"stalled step, negative", SetWith('P', -big - next, -big, -1, 1, 32767),
       "x range is too narrow"},
      {"one step per spacing", SetWith('R', big, big + next, -1, 1, 4), ""},
      {"x range of ten million", SetWith('R', -1, 1e7, -1, 1, 25), "XMin or XMax is ten million"},
      {"wide x range", SetWith('P', -3e10, 3e10, -1, 1, 25), "XMin or XMax is ten million"},
      {"tall y range", SetWith('R', -1, 1, -1e15, 1e15, 25), "YMin or YMax is ten million"},
      {"elliptical, large mu", SetWith('E', -1, 1, -1, 1e7, 25), "YMin or YMax is ten million"},
      {"just under", SetWith('R', -9999999, 9999999, -9999999, 9999999, 25), ""},
      {"elliptical, wide foci", wideFoci, "distance between foci is ten million"},
      {"reversed x range", SetWith('R', 3, -3, -1, 1, 25), ""},
      {"empty y range", SetWith('R', -1, 1, 2, 2, 25), "range of function values is empty"},
      {"polar, one radius", SetWith('P', -1, 1, 2, 2, 25), ""},
      {"polar, radius 0", SetWith('P', -1, 1, 0, 0, 25), "range of function values is empty"},
      {"elliptical, mu 0", SetWith('E', -1, 1, 0, 0, 25), "range of function values is empty"},
      {"elliptical, no foci", noFoci, "distance between foci is not positive"},
      {"elliptical, negative foci", negativeFoci, "distance between foci is not positive"},
      {"other letter", otherLetter, ""},
  };
  for (const Case& c : cases) {
    const std::string_view line = PlotParameterProblem(c.set.Plot);
    if (c.problem.empty()) {
      EXPECT_EQ(line, "") << c.what;
    } else {
      EXPECT_NE(line.find(c.problem), std::string_view::npos) << c.what << ": " << line;
      EXPECT_TRUE(line.starts_with("Cannot plot: ")) << c.what;
      EXPECT_TRUE(line.ends_with(" Change it with Select plot parameters.")) << c.what;
    }
  }
}

TEST(PreparePlot, PlacesTheWindowOfEachCoordinateSystemOnItsArea) {
  struct Case {
    FunctionSet set;
    double xmin, ymin, xmax, ymax, areaWidth;
  };
  const double q = std::sinh(1.59);
  const Case cases[] = {
      {StandardSet(), -9.999, -6.923, 9.999, 6.923, 20.4},
      {SetWith('P', 0, 6, -3, 2, 25), -3, -3, 3, 3, 13.6},
      {SetWith('E', 0, 6, -1.59, 1.59, 25), -1.445 * q, -q, 1.445 * q, q, 20.4},
  };
  for (const Case& c : cases) {
    testsupport::GraphicsMachine screen;
    ViewMapping view = UncalibratedView();
    graphics::ScreenLayout layout;
    PreparePlot(screen.machine, view, layout, c.set, FrameColour);
    EXPECT_NEAR(view.WindowXMin, c.xmin, 1e-4) << document::Letter(c.set.Plot.Coordinates);
    EXPECT_NEAR(view.WindowYMin, c.ymin, 1e-4);
    EXPECT_NEAR(view.WindowXMax, c.xmax, 1e-4);
    EXPECT_NEAR(view.WindowYMax, c.ymax, 1e-4);
    EXPECT_NEAR(view.AreaWidth, c.areaWidth, 1e-9);
    EXPECT_NEAR(view.AreaHeight, 13.6, 1e-9);
    EXPECT_NEAR(view.AreaCentreX, 12.5, 1e-9);
    EXPECT_NEAR(view.AreaCentreY, 6.8, 1e-9);
    EXPECT_EQ(view.Zoom, 0.85);
    EXPECT_EQ(screen.machine.painter.DrawPage(), 1);
    EXPECT_EQ(screen.machine.display.ShowPage(), 1);
    EXPECT_EQ(layout.Font, platform::FontFace::Small);
    EXPECT_EQ(layout.TextScale, 1.0);
    EXPECT_EQ(layout.TextColour, FrameColour);
  }
  // The standard rectangular plot on the uncalibrated screen.
  const ViewMapping view = PlotViewOf(StandardSet());
  EXPECT_NEAR(view.PixelXOfXMin, 97.89, 0.01);
  EXPECT_NEAR(view.PixelXOfXMax, 541.11, 0.01);
  EXPECT_NEAR(view.PixelYOfYMin, 328.06, 0.01);
  EXPECT_NEAR(view.PixelYOfYMax, 90.74, 0.01);
}

TEST(PlotCommand, StandardSetDrawsAYellowLineThroughTheOriginToTheLastSampleInside) {
  PlotRun run;
  const FunctionSet set = StandardSet();
  run.Run(set, Curves::F);
  const ViewMapping view = PlotViewOf(set);
  EXPECT_TRUE(Near(run.shot, platform::Colour::Yellow, PixelOf(view, 0, 0)));
  // 25 steps of 0.79992 from -9.999: the samples inside the y range -6.923 to 6.923 run from
  // -6.79932 to 6.79932; the segments to -7.59924 and 7.59924 are left out whole.
  const testsupport::Box line = BoxOf(run.shot, platform::Colour::Yellow, WindowBox(view));
  const platform::Point low = PixelOf(view, -6.79932, -6.79932);
  const platform::Point high = PixelOf(view, 6.79932, 6.79932);
  EXPECT_NEAR(line.left, low.x, 1);
  EXPECT_NEAR(line.bottom, low.y, 1);
  EXPECT_NEAR(line.right, high.x, 1);
  EXPECT_NEAR(line.top, high.y, 1);
  // Outside the window only the legend "F(x) = x" is yellow.
  const int inside = CountOf(run.shot, platform::Colour::Yellow, WindowBox(view));
  const int legend = CountOf(run.shot, platform::Colour::Yellow, {0, 0, graphics::ScreenMaxX, 42});
  EXPECT_GT(legend, 0);
  EXPECT_EQ(CountOf(run.shot, platform::Colour::Yellow), inside + legend);
}

TEST(PlotCommand, UndefinedSamplesLiftThePen) {
  // Steps of 0.25 from -5 are exact, so x = 0 is a sample.
  PlotRun below;
  FunctionSet root = SetWith('R', -5, 5, -3, 3, 40);
  Use(root, document::Function::F, document::FormKind::Polynomial,
      MakeBlock({0, 1}, {{1, 1}, {1, 2}}));
  below.Run(root, Curves::F);
  ViewMapping view = PlotViewOf(root);
  // The square root starts at its first defined sample, (0, 0).
  const platform::Point origin = PixelOf(view, 0, 0);
  const testsupport::Box curve = BoxOf(below.shot, platform::Colour::Yellow, WindowBox(view));
  EXPECT_EQ(curve.left, origin.x);
  EXPECT_EQ(curve.bottom, origin.y);
  EXPECT_TRUE(Near(below.shot, platform::Colour::Yellow, PixelOf(view, 4, 2)));

  // The root of -x ends at x = 0; no segment goes on to the undefined sample at 0.25, even
  // with the window reaching the value that stands for undefined.
  PlotRun above;
  FunctionSet mirrored = SetWith('R', -5, 5, -3, 1200, 40);
  Use(mirrored, document::Function::F, document::FormKind::Polynomial,
      MakeBlock({0, -1}, {{1, 2}}));
  above.Run(mirrored, Curves::F);
  view = PlotViewOf(mirrored);
  EXPECT_GT(CountOf(above.shot, platform::Colour::Yellow, WindowBox(view)), 0);
  EXPECT_EQ(BoxOf(above.shot, platform::Colour::Yellow, WindowBox(view)).right,
            PixelOf(view, 0, 0).x);
}

TEST(PlotCommand, CurvesFollowTheCoordinateSystemWithXOfXAsAbscissaAngleOrNu) {
  struct Point {
    double x, y;
  };
  struct Case {
    const char* what;
    FunctionSet set;
    std::vector<Point> drawn;
    std::vector<Point> empty;
  };
  // Polar, y range -3 to 2: the radius -2.5 at angles 0 to 1.5 lies opposite, lower left.
  FunctionSet negativeRadius = SetWith('P', 0, 1.5, -3, 2, 30);
  Use(negativeRadius, document::Function::F, document::FormKind::Polynomial, Constant(-2.5));
  // Polar rose r = 2 sin 3x: petals at angles pi/6, 5pi/6 and 3pi/2, none at pi/2.
  FunctionSet rose = SetWith('P', 0.001, 6.283, -2, 2, 600);
  Use(rose, document::Function::F, document::FormKind::Trigonometric, Trig(2, 3, "sin"));
  // Rectangular with X(x) = cos x and F = sin x: the unit circle (the window's x range is
  // the range of the parameter).
  FunctionSet circle = SetWith('R', -3.2, 3.2, -2, 2, 401);
  Use(circle, document::Function::F, document::FormKind::Trigonometric, Trig(1, 1, "sin"));
  Use(circle, document::Function::X, document::FormKind::Trigonometric, Trig(1, 1, "cos"));
  // Elliptical, foci 2 apart: mu = 1 for nu from 0 to 2 pi is the ellipse with half-axes
  // cosh 1 and sinh 1.
  FunctionSet ellipse = SetWith('E', 0, 6.3, -1.59, 1.59, 200);
  ellipse.Plot.FociDistance = 2;
  Use(ellipse, document::Function::F, document::FormKind::Polynomial, Constant(1));
  const double a = std::cosh(1.0);
  const double b = std::sinh(1.0);
  const Case cases[] = {
      {"negative radius",
       negativeRadius,
       {{-2.5, 0}, {-2.5 * 0.7071, -2.5 * 0.7071}},
       {{2.5, 0}, {0, 2.5}}},
      {"rose", rose, {{1.732, 1}, {-1.732, 1}, {0.9848, 0.1736}}, {{0, 1.5}, {0, 0.8}}},
      {"circle", circle, {{1, 0}, {0, 1}, {-1, 0}, {0, -1}}, {{0, 0}, {2, 0}}},
      {"ellipse", ellipse, {{a, 0}, {0, b}, {-a, 0}, {0, -b}}, {{0, 0}, {1, 0}}},
  };
  for (const Case& c : cases) {
    PlotRun run;
    run.Run(c.set, Curves::F);
    const ViewMapping view = PlotViewOf(c.set);
    for (const Point& p : c.drawn)
      EXPECT_TRUE(Near(run.shot, platform::Colour::Yellow, PixelOf(view, p.x, p.y)))
          << c.what << " " << p.x << ", " << p.y;
    for (const Point& p : c.empty)
      EXPECT_FALSE(Near(run.shot, platform::Colour::Yellow, PixelOf(view, p.x, p.y)))
          << c.what << " " << p.x << ", " << p.y;
  }
}

TEST(DrawCurve, DrawsTheFirstSampleBeyondXMax) {
  // Angles 0, 0.25, ... 1 and then 1.25 on the unit circle: the arc ends at 1.25, not at 1.
  PlotRun run;
  FunctionSet set = SetWith('P', 0, 1, -1.5, 1.5, 4);
  Use(set, document::Function::F, document::FormKind::Polynomial, Constant(1));
  run.Run(set, Curves::F);
  const ViewMapping view = PlotViewOf(set);
  EXPECT_TRUE(
      Near(run.shot, platform::Colour::Yellow, PixelOf(view, std::cos(1.2), std::sin(1.2))));
  EXPECT_FALSE(
      Near(run.shot, platform::Colour::Yellow, PixelOf(view, std::cos(1.4), std::sin(1.4))));
}

// H comes from the F and G the earlier curves kept for the same sample, or is made on its own
// when no curve came first; either way it is what EvalH gives at that x, undefined points
// (G = 0 under F / G, x <= 0 under the logarithm) included. Functions defined alike share
// their values, which must still be each one's own.
TEST(SampleValues, HOfASampleIsEvalHOfItsXWhateverCameFirst) {
  FunctionSet distinct = SetWith('R', -2, 2, -5, 5, 16);
  Use(distinct, document::Function::F, document::FormKind::Trigonometric, Trig(2, 1.5, "cos"));
  // G(x) = x - 1/2, and log10 x as X, so that both have undefined and defined samples.
  Use(distinct, document::Function::G, document::FormKind::Polynomial, MakeBlock({-0.5, 1}));
  Use(distinct, document::Function::X, document::FormKind::Logarithmic,
      MakeBlock({10, 0, 1, 1}, {{0, 1}}));
  FunctionSet xAsF = distinct;
  Use(xAsF, document::Function::X, document::FormKind::Trigonometric, Trig(2, 1.5, "cos"));
  FunctionSet allAlike = xAsF;
  Use(allAlike, document::Function::G, document::FormKind::Trigonometric, Trig(2, 1.5, "cos"));
  const double dx = (distinct.Plot.XMax - distinct.Plot.XMin) / distinct.Plot.PointCount;
  for (const FunctionSet& start : {distinct, xAsF, allAlike}) {
    for (int m = 0; m <= 9; ++m) {
      FunctionSet set = start;
      set.Combination = document::CombinationNumber(m);
      for (const bool curvesFirst : {true, false}) {
        SampleValues values(set);
        std::vector<document::Function> order{document::Function::H};
        if (curvesFirst)
          order = {document::Function::F, document::Function::G, document::Function::H};
        for (const document::Function function : order) {
          double x = set.Plot.XMin - dx;
          for (std::size_t k = 0; x + dx <= set.Plot.XMax; ++k) {
            x += dx;
            const double expected = function == document::Function::H
                                        ? eval::EvalH(x, set)
                                        : eval::EvalFunction(x, set, function);
            EXPECT_EQ(values.At(document::Function::X, k, x),
                      eval::EvalFunction(x, set, document::Function::X));
            EXPECT_EQ(values.At(function, k, x), expected)
                << "combination " << m << ", sample " << k << (curvesFirst ? "" : ", H alone");
          }
        }
      }
    }
  }
}

TEST(PlotCommand, NDrawsFGAndHEachWithItsLegendAndTheCombinationLabel) {
  PlotRun run;
  FunctionSet set = StandardSet();
  set.Combination = document::Combination::FOfG;
  // F = 2x, so that H = F(G(x)) does not cover G's curve.
  Use(set, document::Function::F, document::FormKind::Polynomial, MakeBlock({0, 2}));
  run.Run(set, Curves::FGAndH);
  const ViewMapping view = PlotViewOf(set);
  EXPECT_GT(CountOf(run.shot, platform::Colour::Yellow, WindowBox(view)), 0);
  EXPECT_GT(CountOf(run.shot, platform::Colour::LightBlue, WindowBox(view)), 0);
  EXPECT_GT(CountOf(run.shot, platform::Colour::LightMagenta, WindowBox(view)), 0);
  EXPECT_GT(CountOf(run.shot, platform::Colour::Yellow, {40, 14, 399, 42}), 0);
  EXPECT_GT(CountOf(run.shot, platform::Colour::LightBlue, {40, 56, 399, 84}), 0);
  EXPECT_GT(CountOf(run.shot, platform::Colour::LightRed, {400, 56, graphics::ScreenMaxX, 84}), 0);

  // The H label, as the legend style writes "H(x) = F(G(x))" at (400, 28).
  EXPECT_EQ(graphics::CombinationLabel(document::Combination::FOfG), "H(x) = F(G(x))");
  testsupport::GraphicsMachine label;
  ViewMapping standard = UncalibratedView();
  graphics::ScreenLayout layout;
  label.machine.painter.SetDrawPage(1);
  graphics::ClearGraphicsPage(label.machine.painter);
  label.machine.painter.SetShowPage(1);
  graphics::UseFormulaStyle(label.machine.painter, standard, layout,
                            platform::Colour::LightMagenta);
  label.machine.painter.MoveTo(400, 28);
  label.machine.painter.Text("H(x) = F(G(x))");
  const platform::Rect band{400, 0, graphics::ScreenMaxX, 42};
  ASSERT_GT(CountOf(label.Page(), platform::Colour::LightMagenta, band), 0);
  for (int y = band.top; y <= band.bottom; ++y)
    for (int x = band.left; x <= band.right; ++x)
      ASSERT_EQ(testsupport::PixelColour(run.shot, x, y) == platform::Colour::LightMagenta,
                testsupport::PixelColour(label.Page(), x, y) == platform::Colour::LightMagenta)
          << x << ", " << y;
}

TEST(PlotCommand, TheProgressLineGrowsUnderThePlotAndLeavesNoTrace) {
  FunctionSet undefined = StandardSet();
  Use(undefined, document::Function::F, document::FormKind::Polynomial, MakeBlock({-1}, {{1, 2}}));
  Use(undefined, document::Function::G, document::FormKind::Polynomial, MakeBlock({-1}, {{1, 2}}));
  for (const char coordinates : {'R', 'P', 'E'}) {
    FunctionSet set = undefined;
    set.Plot.Coordinates = document::CoordinateSystemNamed(coordinates);
    set.Plot.YMin = ToReal48(-1.5);
    set.Plot.YMax = ToReal48(1.5);
    const ViewMapping view = PlotViewOf(set);
    const double base = view.WindowYMin - (view.WindowYMax - view.WindowYMin) * 0.07;
    const int row = PixelOf(view, 0, base).y;
    PlotRun run;
    int longest = 0;
    run.host.onKeyTest = [&] {
      const platform::Page& page = run.machine.display.PageAt(1);
      longest = std::max(
          longest, BoxOf(page, testsupport::AnyInk, {0, row, graphics::ScreenMaxX, row}).Width());
    };
    run.Run(set, Curves::FGAndH);
    // While sampling, the line grows to the window's width and one step beyond either end,
    // from XMin - dx to the sample past XMax.
    const double width = view.PixelXOfXMax - view.PixelXOfXMin;
    EXPECT_GE(longest, width) << coordinates;
    EXPECT_LE(longest, width + 2 * width / set.Plot.PointCount + 2) << coordinates;
    // Afterwards everything below the window is as the frame drew it.
    const auto frame = FrameOnly(set);
    const int below = WindowBox(view).bottom + 1;
    for (int y = below; y <= graphics::ScreenMaxY; ++y)
      for (int x = 0; x <= graphics::ScreenMaxX; ++x)
        ASSERT_EQ(run.shot.At(x, y), frame->Page().At(x, y))
            << coordinates << " " << x << ", " << y;
  }
}

TEST(PlotCommand, AKeyDuringTheFirstCurveLeavesTheOtherCurvesUndrawn) {
  for (const Curves curves : {Curves::FAndG, Curves::FGAndH}) {
    PlotRun run;
    run.Run(StandardSet(), curves, true);
    const int which = static_cast<int>(curves);
    EXPECT_GT(CountOf(run.shot, platform::Colour::Yellow, {40, 14, 399, 42}), 0)
        << which;  // F's legend
    EXPECT_EQ(CountOf(run.shot, platform::Colour::LightBlue), 0) << which;
    EXPECT_EQ(CountOf(run.shot, platform::Colour::LightMagenta), 0) << which;
  }
}

TEST(PlotCommand, GsLegendTakesNothingOfTheFrameFromTheBandItClears) {
  // The polar frame's label of pi/2 reaches into the rows that G's formula line clears.
  FunctionSet set = SetWith('P', 0, 6.283, -2, 2, 100);
  Use(set, document::Function::G, document::FormKind::Polynomial, Constant(1));
  const auto frame = FrameOnly(set);
  const platform::Rect band{200, 42, 399, 84};
  ASSERT_GT(CountOf(frame->Page(), platform::Colour::LightRed, band), 0);
  PlotRun run;
  run.Run(set, Curves::G);
  EXPECT_EQ(CountOf(run.shot, platform::Colour::LightRed, band),
            CountOf(frame->Page(), platform::Colour::LightRed, band));
}

TEST(PlotCommand, RefusesUnplottableParametersWithOneLineAndReturnsAfterEnter) {
  FunctionSet noPoints = StandardSet();
  noPoints.Plot.PointCount = 0;
  const double big = 8388608.0;
  const FunctionSet sets[] = {noPoints, SetWith('R', 2, 2, -1, 1, 25),
                              SetWith('R', big, big + 1.0 / 65536, -1, 1, 32767),
                              SetWith('R', -1, 1, 3, 3, 25), SetWith('P', -1, 1, 0, 0, 25)};
  for (const FunctionSet& set : sets) {
    PlotRun run;
    run.Run(set, Curves::FGAndH);
    const testsupport::Box text = BoxOf(run.shot, testsupport::AnyInk);
    EXPECT_EQ(BoxOf(run.shot, platform::Colour::LightRed).Width(), text.Width());
    EXPECT_LE(text.Height(), 12) << PlotParameterProblem(set.Plot);
    EXPECT_NEAR((text.top + text.bottom) / 2, 175, 3);
    EXPECT_GT(text.Width(), 300);
    EXPECT_FALSE(run.machine.display.GraphicsMode());
  }
}

// A file made elsewhere may hold ranges the editor never accepts. Either way no curve, and no
// trace of the progress line, is left outside the plot area below the legends; ranges of ten
// million or more are refused with the one line of a plot that cannot be drawn.
TEST(PlotCommand, NothingIsDrawnOutsideThePlotAreaWhateverTheRanges) {
  FunctionSet wideFoci = SetWith('E', -3, 3, -1.59, 1.59, 25);
  wideFoci.Plot.FociDistance = 3e10;
  const struct {
    const char* what;
    FunctionSet set;
    bool refused;
  } cases[] = {
      {"R, wide x", SetWith('R', -3e10, 3e10, -6.923, 6.923, 25), true},
      {"R, tall y", SetWith('R', -9.999, 9.999, -1e15, 1e15, 25), true},
      {"R, both", SetWith('R', -3e10, 3e10, -1e15, 1e15, 25), true},
      {"R, just under", SetWith('R', -9999999, 9999999, -9999999, 9999999, 25), false},
      {"R, wide x just under", SetWith('R', -9999999, 9999999, -1, 1, 25), false},
      {"P, wide x", SetWith('P', -3e10, 3e10, -6, 6, 25), true},
      {"P, tall y", SetWith('P', -9.999, 9.999, -1e15, 1e15, 25), true},
      {"P, just under", SetWith('P', -9999999, 9999999, -9999999, 9999999, 25), false},
      {"E, wide x", SetWith('E', -3e10, 3e10, -1.59, 1.59, 25), true},
      {"E, tall y", SetWith('E', -9.999, 9.999, -1e15, 1e15, 25), true},
      {"E, wide foci", wideFoci, true},
      {"E, just under", SetWith('E', -9999999, 9999999, -9999999, 9999999, 25), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlotRun run;
    run.Run(c.set, Curves::FGAndH);
    const platform::Rect area = WindowBox(PlotViewOf(c.set));
    const platform::Rect below = {0, area.top, platform::ScreenWidth - 1,
                                  platform::ScreenHeight - 1};
    for (const platform::Colour colour :
         {platform::Colour::Yellow, platform::Colour::LightBlue, platform::Colour::LightMagenta}) {
      EXPECT_EQ(CountOf(run.shot, colour, below), CountOf(run.shot, colour, area))
          << "colour " << platform::Index(colour);
    }
    if (c.refused) {
      EXPECT_NE(PlotParameterProblem(c.set.Plot).find("ten million"), std::string_view::npos);
      const testsupport::Box lit = BoxOf(run.shot, testsupport::AnyInk);
      EXPECT_EQ(BoxOf(run.shot, platform::Colour::LightRed).Width(), lit.Width());
      EXPECT_LE(lit.Height(), 12);
      EXPECT_NEAR(lit.CentreY(), 175, 3);
    } else {
      EXPECT_EQ(PlotParameterProblem(c.set.Plot), "");
      EXPECT_GT(CountOf(run.shot, platform::Colour::LightRed, area), 100);
    }
  }
}

TEST(PlotCommand, EchoesTheTypedLineInTheTopLeftCorner) {
  PlotRun run;
  run.Type("ab");
  run.Run(StandardSet(), Curves::F);
  EXPECT_GT(CountOf(run.shot, platform::Colour::LightRed, {0, 0, 15, 13}), 0);
  EXPECT_EQ(CountOf(run.shot, platform::Colour::LightRed, {16, 0, 39, 13}), 0);
}

}  // namespace
}  // namespace plot
