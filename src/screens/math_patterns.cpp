#include "screens/math_patterns.h"

#include "eval/numeric.h"
#include "graphics/graphics_mode.h"
#include "graphics/world_drawing.h"
#include "platform/console.h"
#include "platform/machine.h"
#include "screens/math_patterns_internal.h"
#include "screens/title_screen.h"

namespace screens {

namespace {

using graphics::WorldPoint;
using platform::Colour;

constexpr double StandardHalfWidth = 2.1667;
constexpr double StandardHalfHeight = 1.5;

// Draws of k = Nearest(Random x 20): 0 to 12 a rose, 13 to 19 a polygon, 20 a confocal grid.
constexpr int LastRoseDraw = 12;
constexpr int LastPolygonDraw = 19;

void SetWindow(graphics::ViewMapping& view, double margin) {
  view.WindowXMin = -StandardHalfWidth + margin;
  view.WindowXMax = StandardHalfWidth - margin;
  view.WindowYMin = -StandardHalfHeight - margin;
  view.WindowYMax = StandardHalfHeight + margin;
  graphics::RecomputeView(view);
}

void Polyline(const graphics::WorldCanvas& canvas, const std::vector<WorldPoint>& points) {
  for (std::size_t j = 1; j < points.size(); ++j) {
    graphics::WorldLine(canvas, points[j - 1].x, points[j - 1].y, points[j].x, points[j].y);
  }
}

// A random colour of the whole palette.
Colour RandomColour(platform::Machine& machine) {
  return platform::ColourOfIndex(RandomNearest(machine, 15));
}

// One polygon figure: a blue circle of radius 1.5 filled in a random colour, a random regular
// polygon of 5 to 20 sides with its chords, then a one-second wait.
void DrawPolygonPattern(platform::Machine& machine, graphics::ViewMapping view) {
  SetWindow(view, machine.random.Next() * 0.3 - 0.15);

  const graphics::WorldCanvas canvas{machine.painter, view, {}};
  graphics::WorldArc(canvas,
                     {.Radius = 1.5, .Segments = 36, .LineColour = Colour::Blue, .Thickness = 3});
  graphics::WorldFill(canvas, 0, 0, Colour::Blue, RandomFillColour(machine));

  const int n = RandomNearest(machine, 15) + 5;
  const Colour fillColour = RandomFillColour(machine);
  const Colour chordColour = DistinctFromFill(RandomColour(machine), fillColour);
  DrawCompletePolygon(canvas, n, fillColour, chordColour);

  WaitMilliseconds(machine, 1000);
}

// One confocal figure on the standard window in random colours, then a one-second wait.
void DrawConfocalPattern(platform::Machine& machine, graphics::ViewMapping view) {
  SetWindow(view, 0);
  const Colour fillColour = RandomFillColour(machine);
  const Colour lineColour = DistinctFromFill(RandomColour(machine), fillColour);
  DrawConfocalGrid({machine.painter, view, {}}, lineColour, fillColour, 1);
  WaitMilliseconds(machine, 1000);
}

void DrawRandomFigure(platform::Machine& machine, const graphics::ViewMapping& view) {
  const int k = RandomNearest(machine, 20);
  if (k <= LastRoseDraw) {
    DrawRosePattern(machine, view);
  } else if (k <= LastPolygonDraw) {
    DrawPolygonPattern(machine, view);
  } else {
    DrawConfocalPattern(machine, view);
  }
}

}  // namespace

Colour DistinctFromFill(Colour colour, Colour fillColour) {
  return colour == fillColour ? platform::ColourOfIndex(platform::Index(fillColour) / 2) : colour;
}

void ShowMathPatterns(platform::Machine& machine, graphics::ViewMapping view) {
  OpenFigureScreen(machine, view);
  machine.said.SetDescription(PatternsDescription);
  machine.said.SetKeys(PatternsKeys);

  // The key test follows each figure, so the figure in progress and its wait are finished.
  do {
    graphics::ClearGraphicsPage(machine.painter);
    SeedFromClock(machine);
    DrawRandomFigure(machine, view);
  } while (!machine.keyboard.KeyWaiting());

  // The waiting key starts the first line: Enter ends it at once, another key needs two Enters.
  platform::ReadLine(machine.console, machine.keyboard);
  platform::ReadLine(machine.console, machine.keyboard);
  CloseFigureScreen(machine);
}

std::vector<WorldPoint> PolygonVertices(WorldPoint centre, double radius, int n) {
  std::vector<WorldPoint> vertices;
  if (n < 1) return vertices;
  vertices.reserve(static_cast<std::size_t>(n) + 1);
  for (int i = 0; i < n; ++i) {
    const WorldPoint onCircle = eval::PolarToRect(i * 2 * eval::Pi / n, radius, centre);
    vertices.push_back(eval::RotatePoint(90, onCircle, centre));
  }
  vertices.push_back(vertices.front());
  return vertices;
}

void DrawCompletePolygon(const graphics::WorldCanvas& canvas, int n, Colour fillColour,
                         Colour chordColour) {
  canvas.painter.SetColour(Colour::Blue);
  canvas.painter.SetLineThickness(1);
  const std::vector<WorldPoint> v = PolygonVertices({0, 0}, 1.4, n);
  if (v.empty()) return;

  for (int i = 0; i < n; ++i) graphics::WorldLine(canvas, v[i].x, v[i].y, v[i + 1].x, v[i + 1].y);
  graphics::WorldFill(canvas, 0, 0, Colour::Blue, fillColour);

  // Every pair once: the edges again and all diagonals; the last line of i = 0 joins V0 to Vn,
  // the same point.
  canvas.painter.SetColour(chordColour);
  for (int i = 0; i < n; ++i) {
    for (int j = i; j < n; ++j) {
      graphics::WorldLine(canvas, v[i].x, v[i].y, v[j + 1].x, v[j + 1].y);
    }
  }
}

void DrawConfocalGrid(const graphics::WorldCanvas& canvas, Colour lineColour, Colour fillColour,
                      int m) {
  canvas.painter.SetColour(lineColour);
  canvas.painter.SetLineThickness(1);
  const int k = 9 * m;
  const int l = 18 * m;
  const double delta = 2 * eval::Pi / l;
  const double a = 0.5 / m;

  // Ellipses, outermost first; mu = 0 is the segment between the foci.
  for (int i = k - 4; i >= 0; --i) {
    std::vector<WorldPoint> ellipse;
    for (int j = 0; j <= l; ++j) ellipse.push_back(eval::EllipticToRect(a, i * delta, j * delta));
    Polyline(canvas, ellipse);
    if (i == k - 4) {
      // A black outline on the black screen cannot bound a fill that starts on black, so the
      // outermost ellipse is then traced in the fill colour for the fill and the grid is drawn
      // in black on the filled disc.
      const Colour border = lineColour == Colour::Black ? fillColour : lineColour;
      if (border != lineColour) {
        canvas.painter.SetColour(border);
        Polyline(canvas, ellipse);
        canvas.painter.SetColour(lineColour);
      }
      graphics::WorldFill(canvas, 0, 0, border, fillColour);
    }
  }

  // Hyperbola branches nu = 0, 20, ..., 180 degrees, mu from -5 to 5 steps: sinh changes sign
  // with mu, so each runs from the lower to the upper edge of the outermost ellipse.
  for (int i = 0; i <= k; ++i) {
    std::vector<WorldPoint> branch;
    for (int j = 4; j <= l - 4; ++j) {
      branch.push_back(eval::EllipticToRect(a, j * delta - eval::Pi, i * delta));
    }
    Polyline(canvas, branch);
  }
}

}  // namespace screens
