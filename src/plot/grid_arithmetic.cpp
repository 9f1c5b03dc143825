#include "plot/grid_arithmetic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "platform/rounding.h"

namespace plot {

namespace {

using graphics::ViewMapping;

// Log10 with results within 1e-9 of an integer taken as that integer: the logarithm of an
// exact power of ten (1000 gives 2.9999999999999996) must not fall to the power below.
// v is positive: GridExponent refuses every other span.
double DecimalLog(double v) {
  const double l = eval::Log10(v).Value;
  const double nearest = std::nearbyint(l);
  return std::fabs(l - nearest) < 1e-9 ? nearest : l;
}

// 10^|e| as the nearest double; GridValue divides by it for negative e so that a multiple of
// 0.1 is the same double as its decimal literal (3 x 10^-1 is 0.3, not 0.30000000000000004),
// and a grid value at the window's edge is not lost to a last-bit error.
double PowerOfTen(int e) {
  return std::pow(10.0, std::abs(e));
}

}  // namespace

int GridExponent(double span) {
  const double half = std::fabs(span) / 2;
  // An empty span has no steps; 0 keeps a span without a logarithm away from Log10.
  if (!(half > 0)) return 0;
  const double l = DecimalLog(half);
  const int e = platform::RoundToInt(std::trunc(l));
  return l < 0 ? e - 1 : e;
}

double GridValue(double a, double b, int e, int j, int k) {
  const double p = PowerOfTen(e);
  // Kept as a real: a window far from zero can hold more steps than an int counts.
  double n = std::trunc(e >= 0 ? a / p : a * p);
  if (a > b) n += 1;
  const double steps = (n + j) + 0.1 * k;
  return e >= 0 ? steps * p : steps / p;
}

bool SpanStartsWithOne(const ViewMapping& view) {
  double s = view.WindowXMax - view.WindowXMin;
  // A mirrored or empty window would never reach 1 below.
  if (!(s > 0)) return false;
  while (s < 1) s *= 10;
  // The leading digit itself: the fractional part of the logarithm against 0.30103 would count
  // a span of exactly 2 (log 0.30102999566) as starting with 1.
  double lead = s / std::pow(10.0, std::floor(eval::Log10(s).Value));
  // The logarithm of a number next to a power of ten may land on the wrong side of it.
  if (lead >= 10) lead /= 10;
  if (lead < 1) lead *= 10;
  return lead < 2;
}

std::string GridLabelText(double v, int e) {
  const int decimals = std::max(0, -e);
  if (v == 0) v = 0;  // never "-0"
  std::array<char, 512> text{};
  std::snprintf(text.data(), text.size(), "%.*f", decimals, v);
  return text.data();
}

bool LabelThinnedOut(const ViewMapping& view, double v, int j) {
  return v != 0 && j % 2 == 1 && SpanStartsWithOne(view);
}

std::string AngleLabelText(int q) {
  static constexpr std::array<std::string_view, 8> Texts = {
      " n/2", "3n/4", " n  ", "5n/4", "3n/2", "7n/4", " 0  ", " n/4",
  };
  return std::string(Texts.at(static_cast<std::size_t>(q)));
}

}  // namespace plot
