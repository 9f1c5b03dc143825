#include "plot/grid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string_view>

#include "graphics/format_number.h"
#include "graphics/world_drawing.h"
#include "platform/keyboard.h"
#include "platform/painter.h"
#include "platform/rounding.h"
#include "plot/grid_arithmetic.h"
#include "plot/grid_internal.h"

namespace plot {

namespace {

using graphics::ScreenLayout;
using graphics::ViewMapping;
using graphics::WorldCanvas;
using graphics::WorldPoint;
using platform::Colour;

using platform::HorizontalAlign;
using platform::VerticalAlign;

void Justify(ScreenLayout& layout, HorizontalAlign horizontal, VerticalAlign vertical) {
  layout.HorizontalJustify = horizontal;
  layout.VerticalJustify = vertical;
}

// One family of the elliptical grid: curves i = First to Last of constant Value(i) (no curve
// where it gives none), each walked through the points of steps j = 0 to Steps, labelled with
// its value at step LabelStep when LabelShown, and joined from each step's point to the next
// where Drawn.
struct CurveFamily {
  int First = 0;
  int Last = 0;
  int Steps = 0;
  int LabelStep = 0;
  std::function<std::optional<double>(int i)> Value;
  std::function<WorldPoint(double value, int j)> Point;
  std::function<bool(WorldPoint p)> LabelShown;
  std::function<bool(int i, int j, WorldPoint p)> Drawn;
};

// False when it stopped for a waiting key.
bool DrawCurveFamily(const WorldCanvas& canvas, platform::Keyboard& keyboard,
                     const CurveFamily& family) {
  for (int i = family.First; i <= family.Last; ++i) {
    if (keyboard.KeyWaiting()) return false;
    const std::optional<double> value = family.Value(i);
    if (!value) continue;
    WorldPoint previous = family.Point(*value, 0);
    for (int j = 0; j <= family.Steps; ++j) {
      if (keyboard.KeyWaiting()) return false;
      const WorldPoint p = family.Point(*value, j);
      if (j == family.LabelStep) {
        if (family.LabelShown(p))
          graphics::WorldText(canvas, p.x, p.y, graphics::FormatNumber(*value));
      } else if (family.Drawn(i, j, p)) {
        graphics::WorldLineInside(canvas, previous.x, previous.y, p.x, p.y);
      }
      previous = p;
    }
  }
  return true;
}

// v with max(0, -e) decimals: centred below the border for 'x', left of the border for 'y'.
void DrawAxisLabel(WorldCanvas canvas, char axis, double v, int e) {
  const ViewMapping& view = canvas.view;
  const std::string text = GridLabelText(v, e);
  if (axis == 'x') {
    Justify(canvas.layout, HorizontalAlign::Centre, VerticalAlign::Top);
    const double y = view.WindowYMin - 0.01 * (view.WindowYMax - view.WindowYMin);
    graphics::WorldText(canvas, v, y, text);
  } else {
    Justify(canvas.layout, HorizontalAlign::Right, VerticalAlign::Centre);
    graphics::WorldText(canvas, view.WindowXMin, v, text + " ");
  }
}

// Ticks of the grid value on both sides of the border; for a major value the grid line and,
// unless thinned out, its label.
void DrawAxisTick(const WorldCanvas& canvas, char axis, const GridMark& mark) {
  const ViewMapping& view = canvas.view;
  const double v = mark.Value;
  const double xmin = view.WindowXMin;
  const double ymin = view.WindowYMin;
  const double xmax = view.WindowXMax;
  const double ymax = view.WindowYMax;
  const double stretch = mark.Tenth == 5 ? 2 : 1;
  if (axis == 'x') {
    const double d = 0.01 * (ymax - ymin) * stretch;
    canvas.painter.SetInk(platform::Ink::Frame);
    graphics::WorldLine(canvas, v, ymin, v, ymin + d);
    graphics::WorldLine(canvas, v, ymax, v, ymax - d);
    canvas.painter.SetInk(platform::Ink::Shape);
    if (mark.Tenth != 0) return;
    graphics::WorldLine(canvas, v, ymin, v, ymax);
    if (!LabelThinnedOut(view, v, mark.Step)) DrawAxisLabel(canvas, axis, v, mark.Exponent);
  } else {
    const double d = 0.006 * (xmax - xmin) * stretch;
    canvas.painter.SetInk(platform::Ink::Frame);
    graphics::WorldLine(canvas, xmin, v, xmin + d, v);
    graphics::WorldLine(canvas, xmax, v, xmax - d, v);
    canvas.painter.SetInk(platform::Ink::Shape);
    if (mark.Tenth != 0) return;
    graphics::WorldLine(canvas, xmin, v, xmax, v);
    DrawAxisLabel(canvas, axis, v, mark.Exponent);
  }
}

// Border, ticks, grid lines and labels of one axis ('x' or 'y'), and the caption "X(x)".
void DrawRectangularAxis(const WorldCanvas& canvas, platform::Keyboard& keyboard, char axis,
                         Colour colour, int thickness) {
  const ViewMapping& view = canvas.view;
  const double xmin = view.WindowXMin;
  const double ymin = view.WindowYMin;
  const double xmax = view.WindowXMax;
  const double ymax = view.WindowYMax;
  canvas.painter.SetInk(platform::Ink::Frame);
  graphics::WorldRectangle(canvas, xmin, ymin, xmax, ymax, colour, thickness);
  canvas.painter.SetInk(platform::Ink::Shape);
  const double a = axis == 'x' ? xmin : ymin;
  const double b = axis == 'x' ? xmax : ymax;
  const int e = GridExponent(b - a);
  StepThroughInterval(
      a, b, e, [&] { return keyboard.KeyWaiting(); },
      [&](double v, int j, int k) {
        DrawAxisTick(canvas, axis, {v, e, j, k});
      });
  WorldCanvas caption = canvas;
  Justify(caption.layout, HorizontalAlign::Left, VerticalAlign::Centre);
  graphics::WorldText(caption, xmax + 0.02 * (xmax - xmin), ymin, "X(x)");
}

void DrawRadiusLabel(const WorldCanvas& canvas, double r, int e) {
  graphics::WorldText(canvas, 0, r, GridLabelText(r, e));
}

// One grid value r of the polar grid on its own copy of the canvas: ticks across seven rays,
// the ring with its gap and label for a major value, the angle labels for the centre.
void DrawPolarRing(WorldCanvas canvas, const GridMark& mark, Colour colour) {
  ViewMapping& view = canvas.view;
  const double r = mark.Value;
  const double d = 0.0035 * (view.WindowYMax - view.WindowYMin) * (mark.Tenth == 5 ? 2 : 1);
  for (int q = 0; q <= 7; ++q) {
    view.Rotation = 45.0 * q;
    graphics::RecomputeView(view);
    if (mark.Step == 0 && mark.Tenth == 0) DrawAngleLabel(canvas, q);
    if (q != 0) graphics::WorldLine(canvas, -d / 2, r, d / 2, r);
    if (mark.Tenth == 0 && q == 0 && r != 0) {
      // The gap on each side of the ring's top, in degrees, leaves room for its label.
      const int g = platform::RoundToInt(5 * view.WindowYMax / r);
      graphics::WorldArc(canvas,
                         {.Radius = r, .From = 90.0 + g, .To = 450.0 - g, .LineColour = colour});
      DrawRadiusLabel(canvas, r, mark.Exponent);
    }
  }
}

void DrawPolarGrid(WorldCanvas canvas, platform::Keyboard& keyboard, Colour colour) {
  Justify(canvas.layout, HorizontalAlign::Centre, VerticalAlign::Centre);
  const double ymax = canvas.view.WindowYMax;
  const int e = GridExponent(ymax);
  StepThroughInterval(
      0, ymax, e, [&] { return keyboard.KeyWaiting(); },
      [&](double r, int j, int k) {
        DrawPolarRing(canvas, {r, e, j, k}, colour);
      });
}

// Lines in the current drawing colour, labels in the layout's colour.
void DrawEllipticalGrid(WorldCanvas canvas, platform::Keyboard& keyboard,
                        const document::FunctionSet& set) {
  Justify(canvas.layout, HorizontalAlign::Centre, VerticalAlign::Centre);
  const ViewMapping& view = canvas.view;
  const double ymax = view.WindowYMax;
  const double h = ymax - view.WindowYMin;
  const double f = set.Plot.FociDistance;
  const double m = std::max(std::fabs(set.Plot.YMax), std::fabs(set.Plot.YMin));
  const int e = GridExponent(m);

  const CurveFamily ellipses{
      .First = 0,
      .Last = 21,
      .Steps = 70,
      .LabelStep = 0,
      .Value = [&](int i) -> std::optional<double> {
        const double mu = GridValue(0, m, e, i, 0);
        if (mu > m) return std::nullopt;
        return mu;
      },
      .Point =
          [&](double mu, int j) {
            return eval::EllipticPoint(f, mu, eval::Pi / 2 + j * (2 * eval::Pi / 72));
          },
      .LabelShown = [&](WorldPoint p) { return p.y > 0 && p.y <= ymax; },
      // Open at the top, where the labels stand.
      .Drawn =
          [&](int, int j, WorldPoint p) {
            return j >= 3 && !(-0.03 * h < p.x && p.x < 0.03 * h && p.y > 0);
          },
  };
  const CurveFamily hyperbolas{
      .First = -11,
      .Last = 12,
      .Steps = 20,
      .LabelStep = 20,
      .Value = [](int i) -> std::optional<double> { return i * eval::Pi / 12; },
      .Point = [&](double nu, int j) { return eval::EllipticPoint(f, j * m / 20, nu); },
      .LabelShown = [](WorldPoint) { return true; },
      // The half-hyperbola on the upward y axis keeps only its label.
      .Drawn = [](int i, int, WorldPoint) { return i != 6; },
  };
  if (DrawCurveFamily(canvas, keyboard, ellipses)) DrawCurveFamily(canvas, keyboard, hyperbolas);
}

}  // namespace

void DrawAngleLabel(WorldCanvas canvas, int q) {
  // The stroke is placed for a label centred on its anchor.
  Justify(canvas.layout, HorizontalAlign::Centre, VerticalAlign::Centre);
  const std::string text = AngleLabelText(q);
  const double anchorY = 1.07 * canvas.view.WindowYMax;
  graphics::WorldText(canvas, 0, anchorY, text);
  if (q == 6) return;
  const graphics::PixelPoint anchor = graphics::WorldToPixel({0, anchorY}, canvas.view);
  // A bar along the n's top row, one pixel beyond each leg, makes it read as pi. WorldText
  // left the label's style in force on the painter.
  const std::optional<platform::Rect> n = canvas.painter.TextBounds(
      platform::RoundToInt(anchor.x), platform::RoundToInt(anchor.y), text, 1, 1);
  if (n) {
    // Through RoundToInt: a glyph at a saturated pixel must not overflow one pixel further.
    // The bar is part of the label.
    canvas.painter.SetInk(platform::Ink::Text);
    canvas.painter.Line(platform::RoundToInt(n->left - 1.0), n->top,
                        platform::RoundToInt(n->right + 1.0), n->top);
    canvas.painter.SetInk(platform::Ink::Shape);
  }
}

void DrawGrid(const WorldCanvas& canvas, platform::Keyboard& keyboard,
              const document::FunctionSet& set, Colour colour) {
  const ViewMapping& view = canvas.view;
  if (view.WindowXMax == view.WindowXMin || view.WindowYMax == view.WindowYMin) return;
  switch (set.Plot.Coordinates) {
    case document::CoordinateSystem::Rectangular:
      DrawRectangularAxis(canvas, keyboard, 'x', colour, 1);
      DrawRectangularAxis(canvas, keyboard, 'y', colour, 1);
      break;
    case document::CoordinateSystem::Polar:
      DrawPolarGrid(canvas, keyboard, colour);
      break;
    case document::CoordinateSystem::Elliptical:
      DrawEllipticalGrid(canvas, keyboard, set);
      break;
    default:
      break;
  }
}

}  // namespace plot
