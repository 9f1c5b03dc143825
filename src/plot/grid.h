// Coordinate frames: the rectangular border with ticks, grid lines and labels; the polar rings
// with radius and angle labels; the elliptical grid of confocal ellipses and half-hyperbolas.
// Everything is drawn in world coordinates on copies of the plot's canvas. The loops test
// before each step whether a key is waiting (never reading it) and draw nothing more while one
// is, so the plot driver finds the key and skips its curves too.
//
// Grid values: an interval is divided into steps of p = 10^e (e the grid exponent) and each
// step into tenths; a value is named by a step index j (-21 to 21) and a tenth k (0 to 9).
// k = 0 is a major value, k = 5 a half-step value, the others minor values.
#pragma once

#include <string>

#include "document/function_set.h"
#include "eval/numeric.h"
#include "graphics/world_canvas.h"
#include "platform/colour.h"

namespace platform {
class Keyboard;
}

namespace plot {

constexpr int FirstStepIndex = -21;
constexpr int LastStepIndex = 21;

// One grid value v = GridValue(a, b, e, j, k) with the numbers that name it.
struct GridMark {
  double Value = 0;
  int Exponent = 0;  // e
  int Step = 0;      // j
  int Tenth = 0;     // k
};

// The frame of the set's coordinate system (nothing for a letter that names none). A view whose
// window is empty draws nothing either: it cannot be mapped.
void DrawGrid(const graphics::WorldCanvas& canvas, platform::Keyboard& keyboard,
              const document::FunctionSet& set, platform::Colour colour);

// Border, ticks, grid lines and labels of one axis ('x' or 'y'), and the caption "X(x)".
void DrawRectangularAxis(const graphics::WorldCanvas& canvas, platform::Keyboard& keyboard,
                         char axis, platform::Colour colour, int thickness);
// Ticks of the grid value on both sides of the border; for a major value the grid line and,
// unless thinned out, its label.
void DrawAxisTick(const graphics::WorldCanvas& canvas, char axis, const GridMark& mark);
// v with max(0, -e) decimals: centred below the border for 'x', left of the border for 'y'.
void DrawAxisLabel(graphics::WorldCanvas canvas, char axis, double v, int e);

// True when the leading decimal digit of the window's x span is 1 (false for a span <= 0).
bool SpanStartsWithOne(const graphics::ViewMapping& view);
// e such that 10^e divides the span into at least 2 and fewer than 20 steps.
int GridExponent(double span);
// ((n + j) + 0.1 k) 10^e with n the integer part of a / 10^e, plus 1 when a > b.
double GridValue(double a, double b, int e, int j, int k);
// The label text of a grid value: fixed point with max(0, -e) decimals.
std::string GridLabelText(double v, int e);
// True when the x label of major value v at step j is left out.
bool LabelThinnedOut(const graphics::ViewMapping& view, double v, int j);

// Walks the values of the interval a..b (either order) in steps of 10^e: for each step index j
// next to a value inside the interval, every tenth v = GridValue(a, b, e, j, k) inside it goes to
// draw(v, j, k). Before each step keyWaiting() is asked; once it is true nothing more is drawn.
template <typename KeyWaiting, typename Draw>
void StepThroughInterval(double a, double b, int e, KeyWaiting&& keyWaiting, Draw&& draw);

void DrawPolarGrid(graphics::WorldCanvas canvas, platform::Keyboard& keyboard,
                   platform::Colour colour);
// One grid value r of the polar grid on its own copy of the canvas: ticks across seven rays,
// the ring with its gap and label for a major value, the angle labels for the centre.
void DrawPolarRing(graphics::WorldCanvas canvas, const GridMark& mark, platform::Colour colour);
void DrawRadiusLabel(const graphics::WorldCanvas& canvas, double r, int e);
// The label of angle q x 45 degrees past the upward ray (the view is already turned), centred
// on its anchor, with a bar over its n that makes it read as pi.
void DrawAngleLabel(graphics::WorldCanvas canvas, int q);
// The text of angle label q (0 to 7): four characters, "n" standing for pi.
std::string AngleLabelText(int q);

// Lines in the current drawing colour, labels in the layout's colour.
void DrawEllipticalGrid(graphics::WorldCanvas canvas, platform::Keyboard& keyboard,
                        const document::FunctionSet& set);

template <typename KeyWaiting, typename Draw>
void StepThroughInterval(double a, double b, int e, KeyWaiting&& keyWaiting, Draw&& draw) {
  for (int j = FirstStepIndex; j <= LastStepIndex; ++j) {
    if (keyWaiting()) return;
    if (!eval::Between(a, GridValue(a, b, e, j + 1, 0), b) &&
        !eval::Between(a, GridValue(a, b, e, j - 1, 0), b)) {
      continue;
    }
    for (int k = 0; k <= 9; ++k) {
      if (keyWaiting()) return;
      const double v = GridValue(a, b, e, j, k);
      if (eval::Between(a, v, b)) draw(v, j, k);
    }
  }
}

}  // namespace plot
