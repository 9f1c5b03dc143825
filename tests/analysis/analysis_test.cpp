/*
 * Checks the numeric searches, slopes and integrals of the analysis library against functions
 * whose answers are known in closed form. Formulas are wrapped by Of into curves that give NoValue
 * where there is no real result, and Plotted turns a plot's range into a search range with a step.
 * The tests are mostly tables of named cases. The searches return one answer per call, so the
 * tables of zeros and extrema are checked by moving From to the last answer and calling again
 * until nothing comes back. Many rows hold near misses such as poles, jumps and domain ends, which
 * must give no answer or a stated problem.
 */
#include "analysis/analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "document/real48.h"

namespace {

using analysis::Curve;
using analysis::Extremum;
using analysis::IntegralProblem;
using analysis::SearchRange;
using analysis::SlopeProblem;
using document::NoValue;

constexpr double Pi = std::numbers::pi;
constexpr double E = std::numbers::e;

// A curve as the plot gives it: NoValue wherever the formula has no real value.
Curve Of(std::function<double(double)> f) {
  // The formula is copied into the closure, so a temporary lambda may be passed. Both infinities
  // and NaN become NoValue: 1/x at 0 and sqrt x at -1 look alike to the caller. The marker is
  // given again as the second member of the Curve.
  return {[f](double x) {
            const double y = f(x);
            return std::isfinite(y) ? y : NoValue;
          },
          NoValue};
}

// These curves are shared by several tests, so changing one formula changes the expected answers
// in more than one table.
const Curve Square2 = Of([](double x) { return x * x - 2; });
const Curve Cubic = Of([](double x) { return x * x * x - 3 * x; });
const Curve Reciprocal = Of([](double x) { return 1 / x; });
const Curve ReciprocalSquare = Of([](double x) { return 1 / (x * x); });
const Curve Touching = Of([](double x) { return (x - 1) * (x - 1); });
// The same parabola as the polynomial form sums it, which rounds to zero over a band of x.
const Curve TouchingExpanded = Of([](double x) { return x * x - 2 * x + 1; });
const Curve Parabola = Of([](double x) { return x * x; });
// The least value is 1e-6 at x = 0, close to the axis but not on it, so a search that takes any
// small value for a zero fails here.
const Curve NearTouch = Of([](double x) { return x * x + 1e-6; });
const Curve RootMinus1 = Of([](double x) { return std::sqrt(x) - 1; });
const Curve Root = Of([](double x) { return std::sqrt(x); });
const Curve Sine = Of([](double x) { return std::sin(x); });
const Curve SineMinus1 = Of([](double x) { return std::sin(x) - 1; });
// No double equals pi/2 exactly, so std::tan gives huge finite values of opposite sign on either
// side of it. Of therefore does not turn the pole into NoValue, and a search has to tell it from a
// crossing by other means.
const Curve Tangent = Of([](double x) { return std::tan(x); });
const Curve Exp2 = Of([](double x) { return std::exp(x) - 2; });
const Curve Exp = Of([](double x) { return std::exp(x); });
const Curve Log = Of([](double x) { return x > 0 ? std::log(x) : NoValue; });
const Curve Abs = Of([](double x) { return std::fabs(x); });
const Curve CubeRoot = Of([](double x) { return std::cbrt(x); });
// The left branch tends to -1.3 at x = 0.3 and the right one starts at 1.3. The sign changes there
// though no value near 0 is taken.
const Curve Jump = Of([](double x) { return x < 0.3 ? -1 - x : 1 + x; });
const Curve Line = Of([](double x) { return x + 2; });

// The range of a plot from xMin to xMax in `points` steps, searched at four sub-steps a sample.
SearchRange Plotted(double xMin, double xMax, int points = 1000) {
  // Plotted(-3, 3) has a step of 6 / 1000 / 4 = 0.0015, so 0 falls on a sample, 2000 steps from
  // the left. Plotted(-2.97, 3.05) has a step of 0.001505, and 0 falls between two samples. The
  // uneven bounds in the tables are there for this second situation.
  return {xMin, xMax, (xMax - xMin) / points / 4};
}

// The allowance is absolute, 1e-10, for expected values up to 1 in size and relative beyond that:
// near 1e6 it is 1e-4.
bool CloseX(double found, double expected) {
  return std::fabs(found - expected) <= 1e-10 * std::max(1.0, std::fabs(expected));
}

// Every answer of a search in turn, each call starting from the last answer.
template <class Next>
std::vector<double> Walk(SearchRange range, Next next) {
  // The range is taken by value, so moving From leaves the caller's case untouched.
  std::vector<double> found;
  // The cap ends the walk if a search keeps returning the same answer. The caller then sees 50
  // results and fails on the count instead of hanging.
  while (found.size() < 50) {
    const std::optional<double> x = next(range);
    if (!x) break;
    found.push_back(*x);
    range.From = *x;
  }
  return found;
}

// The zeros are listed from left to right, the order in which Walk meets them. An empty list means
// that the search must find nothing.
struct ZeroCase {
  std::string name;
  Curve curve;
  SearchRange range;
  std::vector<double> zeros;
};

// Covers sign changes, zeros that are only touched, zeros at the end of a domain, and sign changes
// that are no zeros.
TEST(Analysis, ZerosOfClosedFormsInOrder) {
  const double r2 = std::sqrt(2.0), r3 = std::sqrt(3.0);
  // The bounds matter as much as the formulas. In the row for the jump, both branches are zero at
  // x = -1, but that is From itself, which a search leaves out, so the expected list is empty. In
  // the first row for 1/x the step is 4.1 / 4000 = 0.001025, so the pole at 0 lies between samples
  // and shows up as a bare change of sign.
  const std::vector<ZeroCase> cases = {
      {"x^2 - 2", Square2, Plotted(-3, 3), {-r2, r2}},
      {"x^3 - 3x, 0 a sample", Cubic, Plotted(-3, 3), {-r3, 0, r3}},
      {"x^3 - 3x, 0 between samples", Cubic, Plotted(-2.97, 3.05), {-r3, 0, r3}},
      {"(x - 1)^2 touches", Touching, Plotted(-2.03, 3.01), {1}},
      {"x^2 - 2x + 1 touches", TouchingExpanded, Plotted(-2.03, 3.01), {1}},
      {"x^2 touches at 0", Parabola, Plotted(-1.01, 1.02), {0}},
      {"|x| touches at its corner", Abs, Plotted(-1.01, 1.02), {0}},
      {"x^3 crosses flat", Of([](double x) { return x * x * x; }), Plotted(-1.01, 1.02), {0}},
      {"the cube root crosses steeply", CubeRoot, Plotted(-1.01, 1.02), {0}},
      {"sin x - 1 touches", SineMinus1, Plotted(-7, 7), {-3 * Pi / 2, Pi / 2}},
      {"sqrt x - 1", RootMinus1, Plotted(-2.03, 4.01), {1}},
      {"sin x", Sine, Plotted(-7.1, 7.3), {-2 * Pi, -Pi, 0, Pi, 2 * Pi}},
      {"tan x between its poles", Tangent, Plotted(0.5, 4.5), {Pi}},
      {"e^x - 2", Exp2, Plotted(-3, 3), {std::log(2.0)}},
      {"ln x", Log, Plotted(-1, 5), {1}},
      {"sqrt x at its domain's end", Root, Plotted(-1.03, 2.01), {0}},
      {"sqrt(1 - x^2) at both ends",
       Of([](double x) { return std::sqrt(1 - x * x); }),
       Plotted(-2.03, 2.01),
       {-1, 1}},
      {"zoomed in near 1e6",
       Of([](double x) { return x - 1e6 - 0.123456789; }),
       Plotted(1e6 - 0.01, 1e6 + 0.99),
       {1e6 + 0.123456789}},
      // The cases that must find nothing.
      {"1/x changes sign at its pole", Reciprocal, Plotted(-2, 2.1), {}},
      {"tan x at pi/2", Tangent, Plotted(1, 2), {}},
      {"x^2 + 1e-6 stays above", NearTouch, Plotted(-1.01, 1.02), {}},
      {"a jump across the axis", Jump, Plotted(-1, 1), {}},
      {"e^x", Exp, Plotted(-5, 5), {}},
      {"sqrt x - 1 left of its domain", RootMinus1, Plotted(-5, -0.5), {}},
  };
  for (const ZeroCase& c : cases) {
    const std::vector<double> found =
        Walk(c.range, [&](const SearchRange& r) { return analysis::NextZero(c.curve, r); });
    // This has to be an ASSERT: the loop below indexes the expected zeros by the number found,
    // which would run past their end if too many came back.
    ASSERT_EQ(found.size(), c.zeros.size()) << c.name;
    for (std::size_t i = 0; i < found.size(); ++i) {
      EXPECT_TRUE(CloseX(found[i], c.zeros[i]))
          << c.name << ": zero " << i << " at " << found[i] << ", not " << c.zeros[i];
    }
  }
}

// Walk depends on this rule. If a search could return its own starting point, moving From to the
// last answer would never make progress.
TEST(Analysis, SearchesStartStrictlyRightOfFrom) {
  // A zero at `from` itself is not found: sin's first zero right of 0 is pi.
  const std::optional<double> first = analysis::NextZero(Sine, {0, 10, 0.01});
  ASSERT_TRUE(first);
  EXPECT_TRUE(CloseX(*first, Pi));
  // From just left of sqrt 2 (by less than the tolerance) the zero counts as found: the next
  // call says there is none.
  EXPECT_FALSE(analysis::NextZero(Square2, {std::sqrt(2.0) - 1e-15, 3, 0.01}));
  // Starting just right of the root must give the same result as starting just left of it, so
  // rounding in the last answer cannot decide whether it is reported twice.
  EXPECT_FALSE(analysis::NextZero(Square2, {std::sqrt(2.0) + 1e-15, 3, 0.01}));
  // An extremum at `from` is not found again; the range's end is no extremum.
  EXPECT_FALSE(analysis::NextExtremum(Square2, {0, 3, 0.01}, Extremum::Minimum));
  // From 0.5 the curve only rises and up to -0.5 it only falls, so in this call and the next the
  // least value sits at an end of the range.
  EXPECT_FALSE(analysis::NextExtremum(Square2, {0.5, 3, 0.01}, Extremum::Minimum));
  EXPECT_FALSE(analysis::NextExtremum(Square2, {-3, -0.5, 0.01}, Extremum::Minimum));
  // A range with nothing in it, or no step, finds nothing.
  EXPECT_FALSE(analysis::NextZero(Sine, {3, 3, 0.01}));
  // A reversed range and a step of 0 must end with no answer. A loop that merely added the step
  // would not finish with a step of 0.
  EXPECT_FALSE(analysis::NextZero(Sine, {4, 2, 0.01}));
  EXPECT_FALSE(analysis::NextZero(Sine, {2, 4, 0}));
  // A step wider than the range still looks between its ends.
  const std::optional<double> wide = analysis::NextZero(Sine, {3, 3.3, 5});
  // The step of 5 is far wider than the range from 3 to 3.3, yet pi lies inside it and must be
  // found.
  ASSERT_TRUE(wide);
  EXPECT_TRUE(CloseX(*wide, Pi));
}

// The comparisons are exact on purpose. With these bounds the step is 2.04 / 4000 = 0.00051 and 0
// is not a sample, so a plain refinement could stop at something like 1e-17. An empty result fails
// the comparison too.
TEST(Analysis, AnswersNextToZeroReadAsZero) {
  EXPECT_EQ(analysis::NextZero(Sine, Plotted(-1.01, 1.03)), 0.0);
  EXPECT_EQ(analysis::NextZero(Root, Plotted(-1.01, 1.03)), 0.0);
  EXPECT_EQ(analysis::NextZero(Cubic, Plotted(-1.01, 1.03)), 0.0);
  const auto low = analysis::NextExtremum(Square2, Plotted(-1.01, 1.03), Extremum::Minimum);
  ASSERT_TRUE(low);
  EXPECT_EQ(low->X, 0.0);
  EXPECT_EQ(low->Value, -2.0);
  // But not when 0 is outside the range, or not the better answer.
  const std::optional<double> shifted =
      analysis::NextZero(Of([](double x) { return x - 1e-13; }), Plotted(-1.01, 1.03));
  ASSERT_TRUE(shifted);
  // CloseX would accept 0 here, because 1e-13 is below its allowance of 1e-10. The bound of 1e-20
  // makes sure the true zero is not rounded to 0.
  EXPECT_NEAR(*shifted, 1e-13, 1e-20);
}

TEST(Analysis, IntersectionsAreZerosOfTheDifference) {
  // Wraps the two curves into a one-argument search so that Walk can step through the
  // intersections as it does through zeros.
  const auto walk = [](const Curve& a, const Curve& b, SearchRange range) {
    return Walk(range, [&](const SearchRange& r) { return analysis::NextIntersection(a, b, r); });
  };
  // x^2 = x + 2 gives (x + 1)(x - 2) = 0, hence -1 and 2.
  const std::vector<double> twice = walk(Parabola, Line, Plotted(-3, 3.1));
  ASSERT_EQ(twice.size(), 2u);
  EXPECT_TRUE(CloseX(twice[0], -1)) << twice[0];
  EXPECT_TRUE(CloseX(twice[1], 2)) << twice[1];
  // The tangent y = 2x - 1 touches x^2 at 1.
  const std::vector<double> tangent =
      walk(Parabola, Of([](double x) { return 2 * x - 1; }), Plotted(-3, 3.1));
  // The difference is (x - 1)^2, which touches 0 without changing sign, so the point must be found
  // once and not twice.
  ASSERT_EQ(tangent.size(), 1u);
  EXPECT_TRUE(CloseX(tangent[0], 1)) << tangent[0];
  // Undefined where either curve is: sqrt x - 1 and 1 - x meet only at x = 1... and 1/x with
  // -1/x "meet" only across the pole, which is no intersection.
  const std::vector<double> oneSided =
      walk(RootMinus1, Of([](double x) { return 1 - x; }), Plotted(-3, 3.1));
  ASSERT_EQ(oneSided.size(), 1u);
  EXPECT_TRUE(CloseX(oneSided[0], 1)) << oneSided[0];
  // The difference is 2/x, which changes sign at 0 without being zero anywhere.
  EXPECT_TRUE(walk(Reciprocal, Of([](double x) { return -1 / x; }), Plotted(-2, 2.1)).empty());
}

// The points hold x and the value there, from left to right for the one kind that is searched.
struct ExtremumCase {
  std::string name;
  Curve curve;
  SearchRange range;
  Extremum kind;
  std::vector<analysis::ExtremumPoint> points;
};

// Only turning points inside the range count, at a smooth bottom or at a corner. Range ends,
// domain ends and poles are refused even where the value is the largest or smallest seen.
TEST(Analysis, ExtremaOfClosedFormsInOrder) {
  const Extremum Min = Extremum::Minimum, Max = Extremum::Maximum;
  // For x^3 - 3x the turning points are at -1 and 1. The range from -0.9 to 0.9 leaves both out,
  // and its largest value, 1.971 at the left end, must not be reported.
  const std::vector<ExtremumCase> cases = {
      {"x^2 - 2", Square2, Plotted(-3, 3.1), Min, {{0, -2}}},
      {"x^3 - 3x", Cubic, Plotted(-3, 3.1), Min, {{1, -2}}},
      {"x^3 - 3x", Cubic, Plotted(-3, 3.1), Max, {{-1, 2}}},
      {"sin x", Sine, Plotted(-7, 7), Min, {{-Pi / 2, -1}, {3 * Pi / 2, -1}}},
      {"sin x", Sine, Plotted(-7, 7), Max, {{-3 * Pi / 2, 1}, {Pi / 2, 1}}},
      {"(x - 1)^2", Touching, Plotted(-2.03, 3.01), Min, {{1, 0}}},
      {"|x|", Abs, Plotted(-1.01, 1.02), Min, {{0, 0}}},
      {"e^x - 2 near its zero", Exp2, Plotted(-1, 1), Min, {}},
      {"e^x over a wide range", Exp, Plotted(-20, 20), Max, {}},
      // An end of the range is not a local extremum.
      {"x^2 - 2, its least value at an end", Square2, Plotted(0.5, 3), Min, {}},
      {"x^2 - 2 has no maximum", Square2, Plotted(-3, 3.1), Max, {}},
      {"x^3 - 3x, an end", Cubic, Plotted(-0.9, 0.9), Max, {}},
      // A pole is not an extremum.
      {"1/x^2", ReciprocalSquare, Plotted(-1.01, 1.02), Max, {}},
      {"1/x", Reciprocal, Plotted(-1.01, 1.02), Max, {}},
      {"1/x", Reciprocal, Plotted(-1.01, 1.02), Min, {}},
      {"tan x", Tangent, Plotted(0.5, 4.5), Max, {}},
      {"tan x", Tangent, Plotted(0.5, 4.5), Min, {}},
      // The end of a domain is not one either.
      {"sqrt x", Root, Plotted(-1.01, 1.02), Min, {}},
  };
  for (const ExtremumCase& c : cases) {
    std::vector<analysis::ExtremumPoint> found;
    SearchRange range = c.range;
    // Walk is not used because the answer here is a point and not a bare x. The stepping is the
    // same, with a cap of 20 against a search that does not advance.
    while (found.size() < 20) {
      const auto point = analysis::NextExtremum(c.curve, range, c.kind);
      if (!point) break;
      found.push_back(*point);
      range.From = point->X;
    }
    ASSERT_EQ(found.size(), c.points.size()) << c.name;
    for (std::size_t i = 0; i < found.size(); ++i) {
      const analysis::ExtremumPoint& want = c.points[i];
      // The position is held to 1e-6 but the value to 1e-12. A smooth curve is flat at its
      // extremum, so x is poorly determined there: being 1e-6 off on x^2 - 2 changes the value by
      // just 1e-12.
      EXPECT_NEAR(found[i].X, want.X, 1e-6 * std::max(1.0, std::fabs(want.X))) << c.name;
      EXPECT_NEAR(found[i].Value, want.Value, 1e-12 * std::max(1.0, std::fabs(want.Value)))
          << c.name;
    }
  }
}

struct SlopeCase {
  std::string name;
  Curve curve;
  double x;
  double slope;  // when Problem is None
  SlopeProblem problem = SlopeProblem::None;
};

// Separates two failures. Undefined means the curve has no value at x, while NotDifferentiable
// means it has one but no single finite slope.
TEST(Analysis, SlopesFromTheFunction) {
  // sqrt x has the value 0 at 0 but no left side, so it is NotDifferentiable, while ln x has no
  // value at 0 and is Undefined. For ln x at 0.01 the domain ends 0.01 to the left, so a
  // difference taken over a wider distance would meet NoValue.
  const std::vector<SlopeCase> cases = {
      {"x^2 - 2", Square2, 1.5, 3},
      {"x^2 - 2 at its minimum", Square2, 0, 0},
      {"x^3 - 3x", Cubic, 2, 9},
      {"x^3 - 3x at its maximum", Cubic, -1, 0},
      {"e^x - 2", Exp2, 0.7, std::exp(0.7)},
      {"e^x - 2, far left", Exp2, -3, std::exp(-3.0)},
      {"e^x - 2, steep", Exp2, 5, std::exp(5.0)},
      {"ln x", Log, 2, 0.5},
      {"ln x near its domain's end", Log, 0.01, 100},
      {"sin x", Sine, 1, std::cos(1.0)},
      {"sin x at 1000", Sine, 1000, std::cos(1000.0)},
      {"tan x", Tangent, 1, 1 / (std::cos(1.0) * std::cos(1.0))},
      {"1/x", Reciprocal, 0.5, -4},
      {"sqrt x - 1", RootMinus1, 4, 0.25},
      {"|x| right of its corner", Abs, 0.5, 1},
      {"|x| left of its corner", Abs, -2, -1},
      {"|x| at its corner", Abs, 0, 0, SlopeProblem::NotDifferentiable},
      {"sqrt x at the end of its domain", Root, 0, 0, SlopeProblem::NotDifferentiable},
      {"cube root at its vertical tangent", CubeRoot, 0, 0, SlopeProblem::NotDifferentiable},
      {"a jump", Jump, 0.3, 0, SlopeProblem::NotDifferentiable},
      {"1/x at its pole", Reciprocal, 0, 0, SlopeProblem::Undefined},
      {"sqrt x - 1 outside its domain", RootMinus1, -1, 0, SlopeProblem::Undefined},
      {"ln x at 0", Log, 0, 0, SlopeProblem::Undefined},
  };
  for (const SlopeCase& c : cases) {
    const analysis::Slope slope = analysis::SlopeAt(c.curve, c.x);
    EXPECT_EQ(slope.Problem, c.problem) << c.name;
    // In the rows with a problem the slope column is a filler and is not compared.
    if (c.problem == SlopeProblem::None) {
      EXPECT_NEAR(slope.Value, c.slope, 1e-8 * std::max(1.0, std::fabs(c.slope))) << c.name;
    }
  }
}

// When refused is set, the value is ignored and some problem must be reported.
struct IntegralCase {
  std::string name;
  Curve curve;
  double from;
  double to;
  double value;  // when Problem is None
  bool refused = false;
};

// The integral is signed: area below the axis counts negative, and swapping the limits changes the
// sign.
TEST(Analysis, SignedIntegralsOfClosedForms) {
  const auto lnAntiderivative = [](double x) { return x * std::log(x) - x; };
  // Expected values come from antiderivatives: x^2 - 2 from 0 to 3 is 9 - 6 = 3, and sqrt x - 1
  // from 0 to 4 is 16/3 - 4 = 4/3. The rows across the pole of 1/x matter because the two sides
  // could cancel: from -1 to 1 a symmetric sum would give a believable 0.
  const std::vector<IntegralCase> cases = {
      {"x^2 - 2", Square2, 0, 3, 3},
      {"x^2 - 2, reversed", Square2, 3, 0, -3},
      {"x^2 - 2, symmetric", Square2, -3, 3, 6},
      {"x^3 - 3x cancels", Cubic, -2, 2, 0},
      {"x^3 - 3x", Cubic, 0, 2, -2},
      {"sin x over a hump", Sine, 0, Pi, 2},
      {"sin x, reversed", Sine, Pi, 0, -2},
      {"sin x over a period", Sine, 0, 2 * Pi, 0},
      {"sin x over many periods", Sine, -9.999, 9.999, 0},
      {"e^x - 2", Exp2, 0, 1, E - 3},
      {"ln x", Log, 1, E, 1},
      {"ln x", Log, 0.5, 2, lnAntiderivative(2) - lnAntiderivative(0.5)},
      {"sqrt x - 1 from its domain's end", RootMinus1, 0, 4, 4.0 / 3},
      {"|x| over its corner", Abs, -1, 2, 2.5},
      {"1/x", Reciprocal, 1, 2, std::log(2.0)},
      {"1/x across its pole, at a node", Reciprocal, -1, 1, 0, true},
      {"1/x across its pole", Reciprocal, -1, 2, 0, true},
      {"tan x across pi/2", Tangent, 1, 2, 0, true},
      {"sqrt x - 1, partly undefined", RootMinus1, -1, 1, 0, true},
      {"ln x up to 0, where it has no value", Log, 0, 1, 0, true},
      {"an empty interval", Sine, 1, 1, 0},
  };
  for (const IntegralCase& c : cases) {
    const analysis::Integral integral = analysis::IntegralOf(c.curve, c.from, c.to);
    if (c.refused) {
      // The table accepts either reason for a refusal. The exact reasons are checked for two cases
      // after the loop.
      EXPECT_NE(integral.Problem, IntegralProblem::None) << c.name;
      continue;
    }
    // The allowance is 1e-10 of the expected value, with 1e-3 as the smallest size used: an
    // expected 2 allows 2e-10, an expected 0 allows 1e-13.
    EXPECT_EQ(integral.Problem, IntegralProblem::None) << c.name;
    // Relative, or near the cancelling cases, against the area's own size.
    EXPECT_NEAR(integral.Value, c.value, 1e-10 * std::max(std::fabs(c.value), 1e-3)) << c.name;
  }
  EXPECT_EQ(analysis::IntegralOf(RootMinus1, -1, 1).Problem, IntegralProblem::Undefined);
  // The pole lies a third of the way from -1 to 2, a place that repeated halving does not hit. The
  // curve then has a value at each such point, and the trouble shows as a sum that does not
  // settle.
  EXPECT_EQ(analysis::IntegralOf(Reciprocal, -1, 2).Problem, IntegralProblem::NotConverged);
}

}  // namespace
