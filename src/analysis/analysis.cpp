#include "analysis/analysis.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace analysis {

namespace {

constexpr double Eps = std::numeric_limits<double>::epsilon();
constexpr double Undefined = std::numeric_limits<double>::quiet_NaN();

// The curve's value at x, NaN where it has none (NoValue, or not finite); every routine below
// works on such a callable, so a difference of two curves needs no marker of its own.
struct Values {
  const Curve& curve;
  double operator()(double x) const {
    const double v = curve.At(x);
    return v == curve.NoValue || !std::isfinite(v) ? Undefined : v;
  }
};

bool Defined(double v) {
  return !std::isnan(v);
}
bool SameSign(double a, double b) {
  return (a < 0) == (b < 0);
}

// The walk of a search: n equal steps from From to To, the last sample exactly at To.
class Walk {
 public:
  // More steps than this are not taken, however small the step asked for (about half a second of
  // evaluations).
  static constexpr double MaxSteps = 1 << 22;

  explicit Walk(const SearchRange& range) : from_(range.From), to_(range.To) {
    const double width = range.To - range.From;
    if (!(width > 0) || !(range.Step > 0) || !std::isfinite(width)) return;
    steps_ = static_cast<int>(std::min(std::ceil(width / range.Step), MaxSteps));
    steps_ = std::max(steps_, 1);
    step_ = width / steps_;
  }
  int Steps() const { return steps_; }
  double Step() const { return step_; }
  double X(int i) const { return i == steps_ ? to_ : from_ + (to_ - from_) * i / steps_; }

 private:
  double from_;
  double to_;
  int steps_ = 0;
  double step_ = 0;
};

struct Sample {
  double X = 0;
  double Y = Undefined;
};

// Brent's method on a bracket [a, b] whose values have opposite signs, to the last bits of x (an
// absolute `floor` near zero). Returns the final best point, or nothing when an evaluation
// falls in a gap.
template <class F>
std::optional<Sample> BrentZero(const F& f, Sample lo, Sample hi, double floor) {
  double a = lo.X, fa = lo.Y, b = hi.X, fb = hi.Y;
  double c = a, fc = fa, d = b - a, e = d;
  for (int iteration = 0; iteration < 400; ++iteration) {
    if ((fb > 0 && fc > 0) || (fb < 0 && fc < 0)) {
      c = a;
      fc = fa;
      d = e = b - a;
    }
    if (std::fabs(fc) < std::fabs(fb)) {
      a = b;
      b = c;
      c = a;
      fa = fb;
      fb = fc;
      fc = fa;
    }
    const double tol = 2 * Eps * std::fabs(b) + floor;
    const double m = 0.5 * (c - b);
    if (std::fabs(m) <= tol || fb == 0) return Sample{b, fb};
    if (std::fabs(e) < tol || std::fabs(fa) <= std::fabs(fb)) {
      d = e = m;
    } else {
      double s = fb / fa;
      double p = 0, q = 0;
      if (a == c) {
        p = 2 * m * s;
        q = 1 - s;
      } else {
        const double qa = fa / fc;
        const double r = fb / fc;
        p = s * (2 * m * qa * (qa - r) - (b - a) * (r - 1));
        q = (qa - 1) * (r - 1) * (s - 1);
      }
      if (p > 0) {
        q = -q;
      } else {
        p = -p;
      }
      s = e;
      e = d;
      if (2 * p < 3 * m * q - std::fabs(tol * q) && p < std::fabs(0.5 * s * q)) {
        d = p / q;
      } else {
        d = e = m;
      }
    }
    a = b;
    fa = fb;
    b += std::fabs(d) > tol ? d : (m > 0 ? tol : -tol);
    fb = f(b);
    if (!Defined(fb)) return std::nullopt;
  }
  return Sample{b, fb};
}

// Brent's minimiser (golden section with parabolic steps) on [a, b] from x inside it, to
// sqrt(eps) relative plus `floor`. Nothing when an evaluation falls in a gap.
template <class F>
std::optional<Sample> BrentMinimum(const F& f, double a, double b, Sample start, double floor) {
  const double golden = 0.5 * (3 - std::sqrt(5.0));
  const double rel = std::sqrt(Eps);
  double x = start.X, fx = start.Y;
  double w = x, fw = fx, v = x, fv = fx;
  double d = 0, e = 0;
  for (int iteration = 0; iteration < 400; ++iteration) {
    const double m = 0.5 * (a + b);
    const double tol = rel * std::fabs(x) + floor;
    const double tol2 = 2 * tol;
    if (std::fabs(x - m) <= tol2 - 0.5 * (b - a)) break;
    double p = 0, q = 0, r = 0;
    if (std::fabs(e) > tol) {
      r = (x - w) * (fx - fv);
      q = (x - v) * (fx - fw);
      p = (x - v) * q - (x - w) * r;
      q = 2 * (q - r);
      if (q > 0) {
        p = -p;
      } else {
        q = -q;
      }
      r = e;
      e = d;
    }
    if (std::fabs(p) < std::fabs(0.5 * q * r) && p > q * (a - x) && p < q * (b - x)) {
      d = p / q;
      const double u = x + d;
      if (u - a < tol2 || b - u < tol2) d = x < m ? tol : -tol;
    } else {
      e = (x < m ? b : a) - x;
      d = golden * e;
    }
    const double u = x + (std::fabs(d) >= tol ? d : (d > 0 ? tol : -tol));
    const double fu = f(u);
    if (!Defined(fu)) return std::nullopt;
    if (fu <= fx) {
      (u < x ? b : a) = x;
      v = w;
      fv = fw;
      w = x;
      fw = fx;
      x = u;
      fx = fu;
    } else {
      (u < x ? a : b) = u;
      if (fu <= fw || w == x) {
        v = w;
        fv = fw;
        w = u;
        fw = fu;
      } else if (fu <= fv || v == x || v == w) {
        v = u;
        fv = fu;
      }
    }
  }
  return Sample{x, fx};
}

// The absolute floor of the refinements near x = 0: far below the bounds, and below the walk's
// step however far it is zoomed in.
double Floor(double step) {
  return std::min(1e-14, 1e-6 * step);
}

// The zero in a bracket with a sign change, or nothing when the change is a pole, a jump or a
// gap: there |f| does not fall to a small fraction of the bracket's ends.
template <class F>
std::optional<double> ZeroInBracket(const F& f, Sample lo, Sample hi, double step) {
  const std::optional<Sample> root = BrentZero(f, lo, hi, Floor(step));
  if (!root) return std::nullopt;
  if (std::fabs(root->Y) > 1e-2 * std::max(std::fabs(lo.Y), std::fabs(hi.Y))) return std::nullopt;
  return root->X;
}

// The point where the symmetric difference of f changes sign near x, a stationary point of f:
// a touching zero located far better than from the values, which are flat there.
template <class F>
double StationaryPoint(const F& f, double x, double step) {
  const double scale = std::max(1.0, std::fabs(x));
  const double h = std::min(step / 4, 1e-4 * scale);
  const double w = std::min(step / 2, 1e-6 * scale);
  auto derivative = [&](double t) {
    return 8 * (f(t + h) - f(t - h)) - (f(t + 2 * h) - f(t - 2 * h));
  };
  const Sample lo{x - w, derivative(x - w)};
  const Sample hi{x + w, derivative(x + w)};
  if (!Defined(lo.Y) || !Defined(hi.Y) || lo.Y == 0 || hi.Y == 0 || SameSign(lo.Y, hi.Y)) return x;
  const std::optional<Sample> root = BrentZero(derivative, lo, hi, Floor(step));
  return root ? root->X : x;
}

// A zero near the middle of three samples of one sign whose middle |f| is the least: the curve
// touches the axis there (within 1e-10 of the size of its quadratic terms), or dips through it
// between the samples (then the first of the two crossings).
template <class F>
std::optional<double> TouchingZero(const F& f, Sample s0, Sample s1, Sample s2, double step) {
  const double sign = s1.Y < 0 ? -1 : 1;
  auto g = [&](double x) { return sign * f(x); };
  const std::optional<Sample> low = BrentMinimum(g, s0.X, s2.X, {s1.X, sign * s1.Y}, Floor(step));
  if (!low) return std::nullopt;
  if (low->Y < 0) {
    const Sample bottom{low->X, sign * low->Y};
    if (auto first = ZeroInBracket(f, s0, bottom, step)) return first;
    return ZeroInBracket(f, bottom, s2, step);
  }
  const double h = (s2.X - s0.X) / 2;
  const double curvature = (sign * (s0.Y + s2.Y) - 2 * sign * s1.Y) / (2 * h * h);
  const double size = std::max(low->Y, curvature * std::max(1.0, low->X * low->X));
  if (low->Y > 1e-10 * size) return std::nullopt;
  const double x = StationaryPoint(f, low->X, step);
  const double y = g(x);
  return Defined(y) && y <= 1e-10 * size ? x : low->X;
}

// A zero at an end of the curve's domain, between a sample with no value and one with a value
// (sqrt x at 0, sqrt(1 - x^2) at -1 and 1): the end is found by bisection, and it is a zero when
// the curve falls there to a small fraction of the sample's value.
template <class F>
std::optional<double> ZeroAtDomainEnd(const F& f, double outside, Sample inside, double step) {
  const double start = std::fabs(inside.Y);
  while (std::fabs(inside.X - outside) > 2 * Eps * std::fabs(inside.X) + Floor(step)) {
    const double middle = 0.5 * (inside.X + outside);
    if (middle == inside.X || middle == outside) break;
    const double y = f(middle);
    if (Defined(y)) {
      inside = {middle, y};
    } else {
      outside = middle;
    }
  }
  if (std::fabs(inside.Y) > 1e-2 * start) return std::nullopt;
  return inside.X;
}

// An answer within the refinements' floor of x = 0 is 0 itself where the curve is no worse
// there, so that it reads as 0 and not as 1e-15. `worse(a, b)` says whether a is worse than b.
template <class F, class Worse>
double Tidied(const F& f, double x, double lowest, double highest, const Worse& worse) {
  if (x == 0 || std::fabs(x) > 1e-12 || !(0 > lowest) || 0 > highest) return x;
  const double at0 = f(0);
  return Defined(at0) && !worse(at0, f(x)) ? 0 : x;
}

// How far past `from` a zero must lie not to be the zero at `from` found again.
double Beyond(double from, double step) {
  return 8 * (2 * Eps * std::fabs(from) + Floor(step));
}

template <class F>
std::optional<double> FirstZeroAsFound(const F& f, const SearchRange& range, const Walk& walk,
                                       double past) {
  Sample before{};
  Sample last{walk.X(0), f(walk.X(0))};
  for (int i = 1; i <= walk.Steps(); ++i) {
    const Sample next{walk.X(i), f(walk.X(i))};
    if (next.Y == 0 && next.X > range.From) return next.X;
    std::optional<double> x;
    const bool pair = Defined(last.Y) && Defined(next.Y) && last.Y != 0 && next.Y != 0;
    if (pair && !SameSign(last.Y, next.Y)) {
      x = ZeroInBracket(f, last, next, walk.Step());
    } else if (pair && Defined(before.Y) && before.Y != 0 && SameSign(before.Y, last.Y) &&
               SameSign(last.Y, next.Y) && std::fabs(last.Y) < std::fabs(before.Y) &&
               std::fabs(last.Y) <= std::fabs(next.Y)) {
      x = TouchingZero(f, before, last, next, walk.Step());
    } else if (Defined(last.Y) != Defined(next.Y)) {
      x = Defined(next.Y) ? ZeroAtDomainEnd(f, last.X, next, walk.Step())
                          : ZeroAtDomainEnd(f, next.X, last, walk.Step());
    }
    if (x && *x > past) return x;
    before = last;
    last = next;
  }
  return std::nullopt;
}

template <class F>
std::optional<double> FirstZero(const F& f, const SearchRange& range) {
  const Walk walk(range);
  if (walk.Steps() == 0) return std::nullopt;
  const double past = range.From + Beyond(range.From, walk.Step());
  const std::optional<double> x = FirstZeroAsFound(f, range, walk, past);
  if (!x) return x;
  return Tidied(f, *x, past, range.To,
                [](double a, double b) { return std::fabs(a) > std::fabs(b); });
}

}  // namespace

std::optional<double> NextZero(const Curve& curve, const SearchRange& range) {
  return FirstZero(Values{curve}, range);
}

std::optional<double> NextIntersection(const Curve& a, const Curve& b, const SearchRange& range) {
  const Values fa{a}, fb{b};
  return FirstZero([&](double x) { return fa(x) - fb(x); }, range);
}

std::optional<ExtremumPoint> NextExtremum(const Curve& curve, const SearchRange& range,
                                          Extremum kind) {
  const Walk walk(range);
  if (walk.Steps() == 0) return std::nullopt;
  const Values f{curve};
  const double sign = kind == Extremum::Minimum ? 1 : -1;
  auto g = [&](double x) { return sign * f(x); };
  Sample s0{};
  Sample s1{walk.X(0), g(walk.X(0))};
  for (int i = 1; i <= walk.Steps(); ++i) {
    const Sample s2{walk.X(i), g(walk.X(i))};
    if (Defined(s0.Y) && Defined(s1.Y) && Defined(s2.Y) && s1.Y < s0.Y && s1.Y <= s2.Y) {
      const std::optional<Sample> low = BrentMinimum(g, s0.X, s2.X, s1, Floor(walk.Step()));
      // A pole is no extremum: there the values run away from the samples without bound.
      const double rise = std::max(s0.Y - s1.Y, s2.Y - s1.Y);
      if (low && low->X > range.From && s1.Y - low->Y <= 4 * rise) {
        const double x = Tidied(g, low->X, range.From, range.To, std::greater<>());
        return ExtremumPoint{x, sign * g(x)};
      }
    }
    s0 = s1;
    s1 = s2;
  }
  return std::nullopt;
}

namespace {

// Richardson's extrapolation of the one-sided difference quotients (f(x + h) - f(x)) / h, h
// halved four times from h0 (negative for the left side). Nothing when an evaluation has no
// value.
template <class F>
std::optional<double> OneSidedSlope(const F& f, double x, double fx, double h0) {
  constexpr int Levels = 5;
  double table[Levels][Levels];
  double h = h0;
  for (int i = 0; i < Levels; ++i, h /= 2) {
    const double y = f(x + h);
    if (!Defined(y)) return std::nullopt;
    table[i][0] = (y - fx) / h;
    double factor = 1;
    for (int j = 1; j <= i; ++j) {
      factor *= 2;
      table[i][j] = table[i][j - 1] + (table[i][j - 1] - table[i - 1][j - 1]) / (factor - 1);
    }
  }
  return table[Levels - 1][Levels - 1];
}

struct Estimate {
  double Value = 0;
  double Error = 0;
};

// Ridders' extrapolation of central differences from h0 down by 1.4 a step, with its error
// estimate. Nothing when an evaluation has no value.
template <class F>
std::optional<Estimate> CentralSlope(const F& f, double x, double h0) {
  constexpr int Levels = 10;
  constexpr double Shrink = 1.4;
  double table[Levels][Levels];
  Estimate best{0, std::numeric_limits<double>::infinity()};
  double h = h0;
  for (int i = 0; i < Levels; ++i, h /= Shrink) {
    const double up = f(x + h), down = f(x - h);
    if (!Defined(up) || !Defined(down)) return std::nullopt;
    table[0][i] = (up - down) / (2 * h);
    double factor = Shrink * Shrink;
    for (int j = 1; j <= i; ++j, factor *= Shrink * Shrink) {
      table[j][i] = (table[j - 1][i] * factor - table[j - 1][i - 1]) / (factor - 1);
      const double error = std::max(std::fabs(table[j][i] - table[j - 1][i]),
                                    std::fabs(table[j][i] - table[j - 1][i - 1]));
      if (error <= best.Error) best = {table[j][i], error};
    }
    if (i > 0 && std::fabs(table[i][i] - table[i - 1][i - 1]) >= 2 * best.Error) break;
  }
  return best;
}

}  // namespace

Slope SlopeAt(const Curve& curve, double x) {
  const Values f{curve};
  const double fx = std::isfinite(x) ? f(x) : Undefined;
  if (!Defined(fx)) return {0, SlopeProblem::Undefined};
  const double scale = std::max(1.0, std::fabs(x));
  // From a wide step to a narrow one: a curve that bends sharply, or a domain end or kink near x,
  // is resolved at the first width where both sides agree and the extrapolation settles.
  for (double h0 : {1e-2 * scale, 1e-4 * scale, 1e-6 * scale}) {
    const std::optional<double> left = OneSidedSlope(f, x, fx, -h0);
    const std::optional<double> right = OneSidedSlope(f, x, fx, h0);
    const std::optional<Estimate> central = CentralSlope(f, x, h0);
    if (!left || !right || !central) continue;
    const double size = std::max({1.0, std::fabs(*left), std::fabs(*right)});
    const double noise = 1e3 * Eps * std::fabs(fx) / h0;
    const bool agree = std::fabs(*left - *right) <= 1e-6 * size + noise;
    if (agree && central->Error <= 1e-9 * std::max(1.0, std::fabs(central->Value))) {
      return {central->Value, SlopeProblem::None};
    }
  }
  return {0, SlopeProblem::NotDifferentiable};
}

namespace {

// The 15-point Kronrod rule and the 7-point Gauss rule inside it, on [-1, 1]: the nodes from the
// outside in (the last is 0), the Kronrod weights, and the Gauss weights of nodes 1, 3, 5, 7.
constexpr double KronrodNodes[8] = {
    0.991455371120812639206854697526329, 0.949107912342758524526189684047851,
    0.864864423359769072789712788640926, 0.741531185599394439863864773280788,
    0.586087235467691130294144845693013, 0.405845151377397166906606412076961,
    0.207784955007898467600689403773245, 0.0};
constexpr double KronrodWeights[8] = {
    0.022935322010529224963732008058970, 0.063092092629978553290700663189204,
    0.104790010322250183839876322541518, 0.140653259715525918745189590510238,
    0.169004726639267902826583426598550, 0.190350578064785409913256402421014,
    0.204432940075298892414161999234649, 0.209482141084727828012999174891714};
constexpr double GaussWeights[4] = {
    0.129484966168869693270611432679082, 0.279705391489276667901467771423780,
    0.381830050505118944950369775488975, 0.417959183673469387755102040816327};

struct Piece {
  double From = 0;
  double To = 0;
  double Value = 0;     // the Kronrod estimate
  double Absolute = 0;  // the Kronrod estimate of the integral of |f|
  double Error = 0;     // |Kronrod - Gauss|
};

// One piece by the G7K15 pair; nothing when a node has no value.
template <class F>
std::optional<Piece> Quadrature(const F& f, double from, double to) {
  const double centre = 0.5 * (from + to);
  const double half = 0.5 * (to - from);
  Piece piece{from, to};
  double gauss = 0;
  for (int i = 0; i < 8; ++i) {
    const double dx = half * KronrodNodes[i];
    const double up = f(centre + dx);
    const double down = i == 7 ? 0 : f(centre - dx);
    if (!Defined(up) || !Defined(down)) return std::nullopt;
    const double sum = up + down;
    piece.Value += KronrodWeights[i] * sum;
    piece.Absolute += KronrodWeights[i] * (std::fabs(up) + std::fabs(down));
    if (i % 2 == 1) gauss += GaussWeights[i / 2] * sum;
  }
  piece.Value *= half;
  piece.Absolute *= std::fabs(half);
  piece.Error = std::fabs(piece.Value - gauss * half);
  return piece;
}

}  // namespace

Integral IntegralOf(const Curve& curve, double from, double to) {
  if (!std::isfinite(from) || !std::isfinite(to)) return {0, IntegralProblem::Undefined};
  if (from == to) return {0, IntegralProblem::None};
  const Values f{curve};
  if (!Defined(f(from)) || !Defined(f(to))) return {0, IntegralProblem::Undefined};
  // The piece with the largest error is halved until the errors add up to the tolerance.
  constexpr std::size_t MaxPieces = 1000;
  std::vector<Piece> pieces;
  auto byError = [](const Piece& a, const Piece& b) { return a.Error < b.Error; };
  const std::optional<Piece> whole = Quadrature(f, from, to);
  if (!whole) return {0, IntegralProblem::Undefined};
  pieces.push_back(*whole);
  while (true) {
    double value = 0, absolute = 0, error = 0;
    for (const Piece& piece : pieces) {
      value += piece.Value;
      absolute += piece.Absolute;
      error += piece.Error;
    }
    if (error <= std::max(1e-10 * std::fabs(value), 1e-14 * absolute)) {
      return {value, IntegralProblem::None};
    }
    if (pieces.size() >= MaxPieces) return {value, IntegralProblem::NotConverged};
    std::pop_heap(pieces.begin(), pieces.end(), byError);
    const Piece worst = pieces.back();
    pieces.pop_back();
    const double middle = 0.5 * (worst.From + worst.To);
    if (middle == worst.From || middle == worst.To) {
      return {value, IntegralProblem::NotConverged};
    }
    const std::optional<Piece> left = Quadrature(f, worst.From, middle);
    const std::optional<Piece> right = Quadrature(f, middle, worst.To);
    if (!left || !right) return {0, IntegralProblem::Undefined};
    pieces.push_back(*left);
    std::push_heap(pieces.begin(), pieces.end(), byError);
    pieces.push_back(*right);
    std::push_heap(pieces.begin(), pieces.end(), byError);
  }
}

}  // namespace analysis
