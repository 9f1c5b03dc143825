// Grid arithmetic: the values the coordinate frames mark and the texts of their labels, pure.
//
// Grid values: an interval is divided into steps of p = 10^e (e the grid exponent) and each
// step into tenths; a value is named by a step index j (-21 to 21) and a tenth k (0 to 9).
// k = 0 is a major value, k = 5 a half-step value, the others minor values.
#pragma once

#include <string>

#include "eval/numeric.h"
#include "graphics/view_mapping.h"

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
// The text of angle label q (0 to 7) of the polar frame: four characters, "n" standing for pi.
std::string AngleLabelText(int q);

// Walks the values of the interval a..b (either order) in steps of 10^e: for each step index j
// next to a value inside the interval, every tenth v = GridValue(a, b, e, j, k) inside it goes to
// draw(v, j, k). Before each step keyWaiting() is asked; once it is true nothing more is drawn.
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
