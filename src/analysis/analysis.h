// Questions asked of a function of x over a closed range: its zeros, local extrema, the slope at
// a point and the signed integral between two points. The function is any callable double(double)
// that returns the value, or NoValue (the same double as document::NoValue, passed in) where it is
// undefined (a value that is not finite counts as NoValue too); NoValue makes a gap, and nothing
// is ever reported across one. Pure: no state, no machine, only the standard library.
//
// Searches walk [from, to] in steps of at most `step` (the caller gives its sample step divided by
// four or more), bracket what they look for between two steps, then refine it (Brent's method for
// zeros, golden section then parabolic steps for extrema), so the answer is exact to the bounds
// below, not to the pixels:
//  - zero: |x - x*| <= 1e-10 * max(1, |x*|); a touching zero without a sign change (x^2 at 0,
//    within 1e-10 of the size of the curve's quadratic terms there) is found, and so is a zero
//    at an end of the curve's domain (sqrt x at 0); a sign change across a pole, a jump or a gap
//    (1/x at 0, tan at pi/2) is not a zero;
//  - extremum: the value within 1e-12 relative of the true one, x within 1e-6 * max(1, |x*|); an
//    end of the range, a pole or an end of the domain is not a local extremum;
//  - a zero or an extremum within 1e-12 of x = 0 is given as 0 where the curve is no worse there;
//  - slope: within 1e-8 relative (absolute below 1), or NotDifferentiable where the one-sided
//    slopes disagree or the function is undefined near the point;
//  - integral: within 1e-10 relative (adaptive Gauss-Kronrod), signed (from > to gives the
//    negative), or within 1e-14 of the integral of |f| where the signed area cancels to nearly
//    nothing; refused when the function is undefined anywhere in the interval.
#pragma once

#include <functional>
#include <optional>

namespace analysis {

using Function = std::function<double(double)>;

// The function and the marker it returns where it has no value.
struct Curve {
  Function At;
  double NoValue;
};

// The range searched: strictly right of `from` (a point at `from` itself is not found again, so
// asking again from the last answer gives the next one) up to and including `to`, in steps of at
// most `step` > 0 (but never more than 2^22 steps). A range with to <= from, or a step that is
// not positive, holds nothing.
struct SearchRange {
  double From;
  double To;
  double Step;
};

// The first zero of the curve in the range, or nothing.
std::optional<double> NextZero(const Curve& curve, const SearchRange& range);

enum class Extremum { Minimum, Maximum };
struct ExtremumPoint {
  double X;
  double Value;
};
// The first local minimum or maximum in the range, strictly inside the curve's defined stretch
// and the range (an end is not a local extremum), or nothing.
std::optional<ExtremumPoint> NextExtremum(const Curve& curve, const SearchRange& range,
                                          Extremum kind);

// The first x in the range where the two curves meet (a zero of their difference, with the
// difference undefined where either is), or nothing.
std::optional<double> NextIntersection(const Curve& a, const Curve& b, const SearchRange& range);

enum class SlopeProblem { None, NotDifferentiable, Undefined };
struct Slope {
  double Value = 0;
  SlopeProblem Problem = SlopeProblem::None;
};
// dF/dx at x, from the function (Richardson-extrapolated central differences), not from samples.
// Undefined where the function has no value at x (1/x at 0); NotDifferentiable where it has one
// but the slope is not a number: a corner (|x| at 0), a jump, a vertical tangent (the cube root at
// 0), or an end of the function's domain (sqrt x at 0), each within about 1e-6 * max(1, |x|).
Slope SlopeAt(const Curve& curve, double x);

enum class IntegralProblem { None, Undefined, NotConverged };
struct Integral {
  double Value = 0;
  IntegralProblem Problem = IntegralProblem::None;
};
// The signed integral of the curve from `from` to `to`: Undefined when the curve has no value at
// an end or at a point of the quadrature, NotConverged when the pieces run out (at most 1000)
// before the tolerance is met, as across a pole (1/x from -1 to 2).
Integral IntegralOf(const Curve& curve, double from, double to);

}  // namespace analysis
