#include "eval/forms.h"

#include <cmath>
#include <cstdint>

#include "document/real48.h"
#include "eval/limits.h"
#include "eval/numeric.h"

namespace eval {

namespace {

using document::FormBlock;
using document::NoValue;

// The numerator and denominator are rounded halves away from zero, and only whether the
// result is zero or odd is used. std::round is exact for every double; below 2^53 the rounded
// value converts exactly to a 64-bit integer, and at 2^53 or more a double is always an even
// whole number.
bool RoundsToZero(double v) {
  return std::fabs(v) < 0.5;
}
bool RoundsToOdd(double v) {
  constexpr double TwoTo53 = 9007199254740992.0;
  const double r = std::round(v);
  if (!(std::fabs(r) < TwoTo53)) return false;
  return (static_cast<std::int64_t>(r) & 1) != 0;
}

double Num(const FormBlock& block, int j) {
  return block.PowerNum[static_cast<std::size_t>(j)];
}
double Den(const FormBlock& block, int j) {
  return block.PowerDen[static_cast<std::size_t>(j)];
}
double Coef(const FormBlock& block, int i) {
  return block.Coef[static_cast<std::size_t>(i)];
}

// x^p_j of the block.
double Power(double x, int j, const FormBlock& block) {
  return FractionPower(x, Num(block, j), Den(block, j));
}

// Sums and products of defined terms may pass the largest Real48 and stay as they are; a
// value double arithmetic could not hold (an infinity, or NaN) is undefined.
bool Undefined(double v) {
  return v == NoValue || !std::isfinite(v);
}
double Defined(double v) {
  return std::isfinite(v) ? v : NoValue;
}

// The last step of every form: the formula's value raised to its outer power.
double OuterPower(double v, int j, const FormBlock& block) {
  if (Undefined(v)) return NoValue;
  return Defined(Power(v, j, block));
}

enum class TrigFunction { Sin, Cos, Tan, Ctn, Sinh, Cosh, Tanh, Unknown };

TrigFunction TrigFunctionNamed(std::string_view name) {
  if (name == "sin") return TrigFunction::Sin;
  if (name == "cos") return TrigFunction::Cos;
  if (name == "tan") return TrigFunction::Tan;
  if (name == "ctn") return TrigFunction::Ctn;
  if (name == "sinh") return TrigFunction::Sinh;
  if (name == "cosh") return TrigFunction::Cosh;
  if (name == "tanh") return TrigFunction::Tanh;
  return TrigFunction::Unknown;  // only a damaged file holds another name
}

bool WithinHyperbolicLimit(double u) {
  return u > -ExponentLimit && u < ExponentLimit;
}

// t(u) for the named function, or NoValue where it is undefined.
double TrigValue(TrigFunction function, double u) {
  switch (function) {
    case TrigFunction::Sin:
      return std::sin(u);
    case TrigFunction::Cos:
      return std::cos(u);
    case TrigFunction::Tan: {
      const double cosine = std::cos(u);
      return cosine == 0 ? NoValue : std::sin(u) / cosine;
    }
    case TrigFunction::Ctn: {
      const double sine = std::sin(u);
      return sine == 0 ? NoValue : std::cos(u) / sine;
    }
    case TrigFunction::Sinh:
      return WithinHyperbolicLimit(u) ? Sinh(u) : NoValue;
    case TrigFunction::Cosh:
      return WithinHyperbolicLimit(u) ? Cosh(u) : NoValue;
    case TrigFunction::Tanh:
      return WithinHyperbolicLimit(u) ? Sinh(u) / Cosh(u) : NoValue;
    case TrigFunction::Unknown:
      break;
  }
  return NoValue;
}

}  // namespace

double FractionPower(double base, double num, double den) {
  // No Real48 is NaN; refusing one here keeps it from reaching Log10.
  if (std::isnan(base)) return NoValue;
  if (std::fabs(base) < ZeroBaseLimit) base = 0;
  const double d = std::round(den);

  if (d == 0) return NoValue;
  if (RoundsToZero(num) && base == 0) return NoValue;  // 0^0
  if (num / den < 0 && base == 0) return NoValue;      // 0 to a negative power
  const bool negativeOdd = base < 0 && RoundsToOdd(num);
  if (negativeOdd && !RoundsToOdd(den)) return NoValue;  // even root of a negative number

  if (base == 0) return 0;
  if (std::fabs(num / d) < ZeroExponentLimit) return 1;
  const double sign = negativeOdd ? -1.0 : 1.0;
  // The base is neither 0 nor NaN here and the power's base is 10, so neither routine meets an
  // argument it cannot take: evaluation has no error to report.
  const double e = (num / den) * Log10(std::fabs(base)).Value;
  if (e > ExponentLimit) return NoValue;
  if (e < -ExponentLimit) return 0;
  return BtoP(10, e).Value * sign;
}

double PowerTerm(double x, int i, int j, const FormBlock& block) {
  const double t = Power(x, j, block);
  if (t == NoValue) return NoValue;
  return Coef(block, i) * t;
}

double Binomial(double x, int a, int b, int c, const FormBlock& block) {
  const double t = PowerTerm(x, a, c, block);
  if (t == NoValue) return NoValue;
  return Coef(block, b) + t;
}

double PoweredBinomial(double x, int a, int b, int c, int m, const FormBlock& block) {
  const double s = Binomial(x, a, b, c, block);
  if (s == NoValue) return NoValue;
  return Power(s, m, block);
}

double TrigTerm(double x, int i1, int i2, int i3, int j1, int j2, int j3, std::string_view name,
                const FormBlock& block) {
  const double u = Binomial(x, i2, i3, j3, block);
  double t = u == NoValue ? NoValue : TrigValue(TrigFunctionNamed(name), u);
  if (t != NoValue) t = Power(t, j2, block);
  const double xPower = Power(x, j1, block);
  if (t == NoValue || xPower == NoValue) return NoValue;
  return (Coef(block, i1) * xPower) * t;
}

double LogBase(double v, double b) {
  if (v <= 0) return NoValue;
  // A base of 1 has a zero logarithm and one of 0 or below none; a file may hold either.
  if (b <= 0 || b == 1) return NoValue;
  return std::log(v) / std::log(b);
}

// {c5x^p5 + c4x^p4 + c3x^p3 + c2x^p2 + c1x^p1 + c0}^p0
double EvalPolynomial(double x, const FormBlock& block) {
  double s = Coef(block, 0);
  for (int i = 1; i <= 5; ++i) {
    const double t = PowerTerm(x, i, i, block);
    s = (s == NoValue || t == NoValue) ? NoValue : s + t;
  }
  return OuterPower(s, 0, block);
}

// {(c1x^p1 + c2)^p2 (c3x^p3 + c4)^p4 (c5x^p5 + c6)^p6}^p7
double EvalBinomialProduct(double x, const FormBlock& block) {
  const double f1 = PoweredBinomial(x, 1, 2, 1, 2, block);
  const double f2 = PoweredBinomial(x, 3, 4, 3, 4, block);
  const double f3 = PoweredBinomial(x, 5, 6, 5, 6, block);
  if (f1 == NoValue || f2 == NoValue || f3 == NoValue) return NoValue;
  const double r = (f1 * f2) * f3;
  return OuterPower(r, 7, block);
}

// {c1 + c2x^p0 t1^p1(c3x^p2 + c4) + c5x^p3 t2^p4(c6x^p5 + c7)}^p6
double EvalTrigonometric(double x, const FormBlock& block) {
  const double t1 = TrigTerm(x, 2, 3, 4, 0, 1, 2, block.TrigName1.View(), block);
  const double t2 = TrigTerm(x, 5, 6, 7, 3, 4, 5, block.TrigName2.View(), block);
  if (t1 == NoValue || t2 == NoValue) return NoValue;
  const double s = (Coef(block, 1) + t1) + t2;
  return OuterPower(s, 6, block);
}

// {c1 + c2x^p0 b0^(c3x^p1 + c4)}^p2, b0 = c0
double EvalExponential(double x, const FormBlock& block) {
  const double u = Binomial(x, 3, 4, 1, block);
  const double e = u == NoValue ? NoValue : FractionPower(Coef(block, 0), u, 1);
  const double xPower = Power(x, 0, block);
  if (e == NoValue || xPower == NoValue) return NoValue;
  const double r = ((Coef(block, 2) * xPower) * e) + Coef(block, 1);
  return OuterPower(r, 2, block);
}

// {c1 + c2x^p0 log_b0(c3x^p1 + c4)}^p2, b0 = c0
double EvalLogarithmic(double x, const FormBlock& block) {
  double u = Binomial(x, 3, 4, 1, block);
  if (u <= 0) u = NoValue;
  const double l = u == NoValue ? NoValue : LogBase(u, Coef(block, 0));
  const double xPower = Power(x, 0, block);
  if (l == NoValue || xPower == NoValue) return NoValue;
  const double r = ((Coef(block, 2) * xPower) * l) + Coef(block, 1);
  return OuterPower(r, 2, block);
}

}  // namespace eval
