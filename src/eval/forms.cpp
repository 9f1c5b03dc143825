#include "eval/forms.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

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

double Coef(const PreparedForm& form, int i) {
  return form.Coef[static_cast<std::size_t>(i)];
}

// x^p_j of the block.
double Power(double x, int j, const PreparedForm& form) {
  return FractionPower(x, form.Powers[static_cast<std::size_t>(j)]);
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
double OuterPower(double v, int j, const PreparedForm& form) {
  if (Undefined(v)) return NoValue;
  return Defined(Power(v, j, form));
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

Exponent SplitExponent(double num, double den) {
  const double d = std::round(den);
  Exponent power;
  power.Defined = d != 0;
  power.ZeroNum = RoundsToZero(num);
  power.Negative = num / den < 0;
  power.OddNum = RoundsToOdd(num);
  power.OddDen = RoundsToOdd(den);
  power.Unit = std::fabs(num / d) < ZeroExponentLimit;
  power.Ratio = num / den;
  return power;
}

double FractionPower(double base, const Exponent& power) {
  // No Real48 is NaN; refusing one here keeps it from reaching Log10.
  if (std::isnan(base)) return NoValue;
  if (std::fabs(base) < ZeroBaseLimit) base = 0;

  if (!power.Defined) return NoValue;
  if (power.ZeroNum && base == 0) return NoValue;   // 0^0
  if (power.Negative && base == 0) return NoValue;  // 0 to a negative power
  const bool negativeOdd = base < 0 && power.OddNum;
  if (negativeOdd && !power.OddDen) return NoValue;  // even root of a negative number

  if (base == 0) return 0;
  if (power.Unit) return 1;
  const double sign = negativeOdd ? -1.0 : 1.0;
  // The base is neither 0 nor NaN here and the power's base is 10, so neither routine meets an
  // argument it cannot take: evaluation has no error to report.
  const double e = power.Ratio * Log10(std::fabs(base)).Value;
  if (e > ExponentLimit) return NoValue;
  if (e < -ExponentLimit) return 0;
  return BtoP(10, e).Value * sign;
}

double ZeroTimesPower(double c, double base, const Exponent& power) {
  // The steps of FractionPower up to its logarithm, the same tests in the same order.
  if (std::isnan(base)) return NoValue;
  if (std::fabs(base) < ZeroBaseLimit) base = 0;
  if (!power.Defined) return NoValue;
  if (base == 0 && (power.ZeroNum || power.Negative)) return NoValue;
  const bool negativeOdd = base < 0 && power.OddNum;
  if (negativeOdd && !power.OddDen) return NoValue;
  if (base == 0 || power.Unit) return c * (base == 0 ? 0.0 : 1.0);
  // |base| is now at least 1E-37, a normal double: with k its exponent field less 1022, it lies
  // in [2^(k - 1), 2^k), so its decimal logarithm lies between Log10Of2 * (k - 1) and
  // Log10Of2 * k, and the power's decimal exponent e between those times the ratio. Where that
  // range keeps off the limits and, for a positive power, off the exponent of NoValue, the
  // power is 10^e times the sign: neither undefined, nor 0, nor NoValue, so c times it is the
  // zero c times the sign. The margins are far wider than the rounding of e.
  constexpr double Log10Of2 = 0.30102999566398120;
  constexpr double Margin = 1e-6;
  constexpr double NoValueExponentLow = 2.99, NoValueExponentHigh = 3.01;
  if (std::isfinite(base)) {
    std::uint64_t bits = 0;  // the browser build's library has no std::bit_cast
    std::memcpy(&bits, &base, sizeof bits);
    const auto k = static_cast<int>((bits >> 52) & 0x7FF) - 1022;
    double low = power.Ratio * (Log10Of2 * (k - 1));
    double high = power.Ratio * (Log10Of2 * k);
    if (high < low) std::swap(low, high);
    const bool withinLimits = low > Margin - ExponentLimit && high < ExponentLimit - Margin;
    const bool offNoValue = negativeOdd || high < NoValueExponentLow || low > NoValueExponentHigh;
    if (withinLimits && offNoValue) return c * (negativeOdd ? -1.0 : 1.0);
  }
  const double t = FractionPower(base, power);
  if (t == NoValue) return NoValue;
  return c * t;
}

double FractionPower(double base, double num, double den) {
  return FractionPower(base, SplitExponent(num, den));
}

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

PreparedForm::PreparedForm(const FormBlock& block)
    : Coef(block.Coef),
      Trig1(TrigFunctionNamed(block.TrigName1.View())),
      Trig2(TrigFunctionNamed(block.TrigName2.View())) {
  for (std::size_t j = 0; j < Powers.size(); ++j) {
    Powers[j] = SplitExponent(block.PowerNum[j], block.PowerDen[j]);
  }
}

double PowerTerm(double x, int i, int j, const PreparedForm& form) {
  const double c = Coef(form, i);
  const Exponent& power = form.Powers[static_cast<std::size_t>(j)];
  if (c == 0) return ZeroTimesPower(c, x, power);
  const double t = FractionPower(x, power);
  if (t == NoValue) return NoValue;
  return c * t;
}

double Binomial(double x, int a, int b, int c, const PreparedForm& form) {
  const double t = PowerTerm(x, a, c, form);
  if (t == NoValue) return NoValue;
  return Coef(form, b) + t;
}

double PoweredBinomial(double x, int a, int b, int c, int m, const PreparedForm& form) {
  const double s = Binomial(x, a, b, c, form);
  if (s == NoValue) return NoValue;
  return Power(s, m, form);
}

double TrigTerm(double x, const TrigTermIndices& term, TrigFunction function,
                const PreparedForm& form) {
  const double u = Binomial(x, term.InnerCoefficient, term.InnerConstant, term.InnerPower, form);
  double t = u == NoValue ? NoValue : TrigValue(function, u);
  if (t != NoValue) t = Power(t, term.NamePower, form);
  const double xPower = Power(x, term.XPower, form);
  if (t == NoValue || xPower == NoValue) return NoValue;
  return (Coef(form, term.Coefficient) * xPower) * t;
}

double LogBase(double v, double b) {
  if (v <= 0) return NoValue;
  // A base of 1 has a zero logarithm and one of 0 or below none; a file may hold either.
  if (b <= 0 || b == 1) return NoValue;
  return std::log(v) / std::log(b);
}

// {c5x^p5 + c4x^p4 + c3x^p3 + c2x^p2 + c1x^p1 + c0}^p0
double EvalPolynomial(double x, const PreparedForm& form) {
  double s = Coef(form, 0);
  for (int i = 1; i <= 5; ++i) {
    const double t = PowerTerm(x, i, i, form);
    s = (s == NoValue || t == NoValue) ? NoValue : s + t;
  }
  return OuterPower(s, 0, form);
}

// {(c1x^p1 + c2)^p2 (c3x^p3 + c4)^p4 (c5x^p5 + c6)^p6}^p7
double EvalBinomialProduct(double x, const PreparedForm& form) {
  const double f1 = PoweredBinomial(x, 1, 2, 1, 2, form);
  const double f2 = PoweredBinomial(x, 3, 4, 3, 4, form);
  const double f3 = PoweredBinomial(x, 5, 6, 5, 6, form);
  if (f1 == NoValue || f2 == NoValue || f3 == NoValue) return NoValue;
  const double r = (f1 * f2) * f3;
  return OuterPower(r, 7, form);
}

// {c1 + c2x^p0 t1^p1(c3x^p2 + c4) + c5x^p3 t2^p4(c6x^p5 + c7)}^p6
double EvalTrigonometric(double x, const PreparedForm& form) {
  const double t1 = TrigTerm(x, FirstTrigTerm, form.Trig1, form);
  const double t2 = TrigTerm(x, SecondTrigTerm, form.Trig2, form);
  if (t1 == NoValue || t2 == NoValue) return NoValue;
  const double s = (Coef(form, 1) + t1) + t2;
  return OuterPower(s, 6, form);
}

// {c1 + c2x^p0 b0^(c3x^p1 + c4)}^p2, b0 = c0
double EvalExponential(double x, const PreparedForm& form) {
  const double u = Binomial(x, 3, 4, 1, form);
  const double e = u == NoValue ? NoValue : FractionPower(Coef(form, 0), u, 1);
  const double xPower = Power(x, 0, form);
  if (e == NoValue || xPower == NoValue) return NoValue;
  const double r = ((Coef(form, 2) * xPower) * e) + Coef(form, 1);
  return OuterPower(r, 2, form);
}

// {c1 + c2x^p0 log_b0(c3x^p1 + c4)}^p2, b0 = c0
double EvalLogarithmic(double x, const PreparedForm& form) {
  double u = Binomial(x, 3, 4, 1, form);
  if (u <= 0) u = NoValue;
  const double l = u == NoValue ? NoValue : LogBase(u, Coef(form, 0));
  const double xPower = Power(x, 0, form);
  if (l == NoValue || xPower == NoValue) return NoValue;
  const double r = ((Coef(form, 2) * xPower) * l) + Coef(form, 1);
  return OuterPower(r, 2, form);
}

}  // namespace eval
