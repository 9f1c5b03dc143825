#include "screens/title_screen.h"

#include <cmath>

#include "eval/numeric.h"
#include "graphics/graphics_mode.h"
#include "graphics/world_drawing.h"
#include "platform/clock.h"
#include "platform/font.h"
#include "platform/machine.h"
#include "platform/rounding.h"
#include "screens/title_screen_internal.h"

namespace screens {

namespace {

constexpr long HundredthsPerDay = 8640000;
using platform::Colour;

// The standard window, from which each rose pattern departs by a random margin.
constexpr double StandardHalfWidth = 2.1667;
constexpr double StandardHalfHeight = 1.5;

using eval::WorldPoint;

// The point of the rose at angle theta and radius r, in polar or elliptical coordinates by
// kind, turned about the origin.
WorldPoint RosePoint(double theta, double r, double rotation, int kind) {
  const WorldPoint p = kind >= FirstPolarRoseKind
                           ? eval::PolarToRect(theta, r, {})
                           : eval::EllipticToRect(RoseFociHalfDistance, r, theta);
  return eval::RotatePoint(rotation, p, {});
}

void DrawTitleLines(platform::Painter& painter) {
  painter.SetColour(Colour::LightMagenta);
  painter.SetFont(platform::FontFace::Serif);
  painter.SetCharSize(8, 6, 8, 4);
  painter.SetTextAlign(platform::HorizontalAlign::Centre, platform::VerticalAlign::Centre);
  painter.TextAt(320, 110, "Tesmar");
  painter.TextAt(320, 215, "Plotwell");
}

}  // namespace

int RandomNearest(platform::Machine& machine, double scale) {
  return platform::RoundToInt(machine.random.Next() * scale);
}

Colour RandomFillColour(platform::Machine& machine) {
  return platform::ColourOfIndex(RandomNearest(machine, 13) + 2);
}

void SeedFromClock(platform::Machine& machine) {
  machine.random.Seed(static_cast<std::uint64_t>(platform::HundredthsOfDay(machine.Now())));
}

// Each pause lasts the time still to wait rather than one millisecond: the clock decides the
// end all the same, and a window host then sleeps through the wait instead of waking a
// thousand times a second.
void WaitMilliseconds(platform::Machine& machine, int milliseconds) {
  const long start = platform::HundredthsOfDay(machine.Now());
  long elapsed = 0;
  while (milliseconds > elapsed) {
    machine.PauseMs(static_cast<int>(milliseconds - elapsed));
    long now = platform::HundredthsOfDay(machine.Now());
    if (now < start) now += HundredthsPerDay;  // the clock passed midnight
    elapsed = 10 * (now - start);
  }
}

void OpenFigureScreen(platform::Machine& machine, graphics::ViewMapping& view) {
  graphics::EnterGraphicsMode(machine);
  machine.painter.SetDrawPage(1);
  graphics::ClearGraphicsPage(machine.painter);
  machine.painter.SetShowPage(1);
  graphics::ResetView(view);
}

void CloseFigureScreen(platform::Machine& machine) {
  machine.painter.SetDrawPage(0);
  graphics::ClearGraphicsPage(machine.painter);
  graphics::LeaveGraphicsMode(machine);
}

void ShowTitleScreen(platform::Machine& machine, graphics::ViewMapping view) {
  OpenFigureScreen(machine, view);
  machine.said.SetDescription(TitleDescription);
  machine.said.SetKeys({});

  graphics::ClearGraphicsPage(machine.painter);
  SeedFromClock(machine);
  DrawRosePattern(machine, view);

  graphics::ClearGraphicsPage(machine.painter);
  // The cleared screen holds no blue, so the fill bounded by blue turns the whole screen brown.
  graphics::WorldFill({machine.painter, view, {}}, 0, 0, Colour::Blue, Colour::Brown);
  DrawTitleLines(machine.painter);
  WaitMilliseconds(machine, 3000);
  CloseFigureScreen(machine);
}

void DrawRosePattern(platform::Machine& machine, graphics::ViewMapping view) {
  const double z = machine.random.Next() * 0.3 - 0.15;
  view.WindowXMin = -StandardHalfWidth + z;
  view.WindowXMax = StandardHalfWidth - z;
  view.WindowYMin = -StandardHalfHeight - z;
  view.WindowYMax = StandardHalfHeight + z;
  graphics::RecomputeView(view);

  graphics::WorldFill({machine.painter, view, {}}, 0, 0, Colour::Blue, RandomFillColour(machine));

  // The draws are taken in this order, so a seed gives the same figure every time.
  const double rotation = machine.random.Next() * 90;
  const double b = machine.random.Next() * 0.6;
  const double c = machine.random.Next() * 0.8 + 0.2;
  const int n = RandomNearest(machine, 15) + 1;
  const Colour fillColour = RandomFillColour(machine);
  const int kind = RandomNearest(machine, 10);
  DrawRose(machine, view, {.Rotation = rotation, .B = b, .C = c, .N = n, .Kind = kind},
           {.LineColour = Colour::Blue, .FillColour = fillColour});

  WaitMilliseconds(machine, 1000);
}

void DrawRose(platform::Machine& machine, const graphics::ViewMapping& view, const RoseShape& rose,
              const RoseStyle& style) {
  const graphics::WorldCanvas canvas{machine.painter, view, {}};
  machine.painter.SetColour(style.LineColour);
  machine.painter.SetLineThickness(style.Thickness);

  const double b = rose.B;
  const double c = rose.C;
  const int n = rose.N;
  const int segments = 24 * n;
  graphics::MappedPoint previous;
  for (int i = 0; i <= segments; ++i) {
    const double theta = i * 2 * eval::Pi / segments;
    const graphics::MappedPoint q = graphics::MapPoint(
        view, RosePoint(theta, b + c * std::cos(n * theta), rose.Rotation, rose.Kind));
    if (i == 0) previous = q;
    graphics::JoinPoints(canvas, previous, q);
    previous = q;
  }

  SeedFromClock(machine);
  const Colour secondColour =
      platform::ColourOfIndex(platform::RoundToInt(machine.random.Next() * 12 + 2));

  // Fill points lie at nine tenths of the radius on the lobes' axes: the tips of the curve
  // (b + c) at even i and the points b - c between them at odd i.
  for (int i = 0; i < 2 * n; ++i) {
    const double theta = i * eval::Pi / n;
    const double r = 0.9 * (b + c * std::cos(n * theta));
    const WorldPoint q = RosePoint(theta, r, rose.Rotation, rose.Kind);
    graphics::WorldFill(canvas, q.x, q.y, style.LineColour,
                        i % 2 == 0 ? style.FillColour : secondColour);
  }
}

}  // namespace screens
