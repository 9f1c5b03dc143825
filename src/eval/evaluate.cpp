/*
 * Evaluates F, G or X at a point through its chosen form, and builds H from F and G. A
 * PreparedFunction fixes the form and splits its exponents once, so At only dispatches to the
 * matching evaluator. EvalH prepares both functions, evaluates those the combination needs at x
 * and hands the results to CombineH, where the checks for undefined and infinite results are made.
 */
#include "eval/evaluate.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "document/real48.h"
#include "eval/evaluate_internal.h"
#include "eval/forms.h"

namespace eval {

namespace {

using document::Combination;
using document::FormKind;
using document::Function;
using document::FunctionSet;
using document::NoValue;

// f and g combined by one of the first six combinations; both are defined.
double Combine(Combination m, double f, double g) {
  // The two compositions do not reach this switch, because CombineH evaluates them through the
  // prepared functions.
  switch (m) {
    case Combination::FPlusG:
      return f + g;
    case Combination::FMinusG:
      return f - g;
    case Combination::GMinusF:
      return g - f;
    case Combination::FTimesG:
      return f * g;
    case Combination::FOverG:
      // Only an exact zero (of either sign) is refused here. A tiny divisor can still overflow, as
      // 1E30 / 1E-300 does, and CombineH then turns the infinity into NoValue.
      return g == 0 ? NoValue : f / g;
    case Combination::GOverF:
      return f == 0 ? NoValue : g / f;
    default:
      return NoValue;
  }
}

}  // namespace

// H, or a ChosenForm that names no form (only a damaged file holds one), has no definition: the
// value is NoValue, and an empty block stands for the one there is not.
PreparedFunction::PreparedFunction(const FunctionSet& set, Function function)
    : kind_(function != Function::H && document::IsFormKind(set.Chosen(function))
                ? set.Chosen(function)
                : FormKind{}),
      form_(document::IsFormKind(kind_) ? set.ChosenBlock(function) : document::FormBlock{}) {}

double PreparedFunction::At(double x) const {
  switch (kind_) {
    case FormKind::Polynomial:
      return EvalPolynomial(x, form_);
    case FormKind::BinomialProduct:
      return EvalBinomialProduct(x, form_);
    case FormKind::Trigonometric:
      return EvalTrigonometric(x, form_);
    case FormKind::Exponential:
      return EvalExponential(x, form_);
    case FormKind::Logarithmic:
      return EvalLogarithmic(x, form_);
    default:
      return NoValue;
  }
}

bool PreparedFunction::SameValuesAs(const PreparedFunction& other) const {
  // Bit for bit (the browser build's library has no std::bit_cast).
  const auto same = [](double a, double b) {
    // Comparing with == would take 0 and -0 for equal.
    std::uint64_t bitsA = 0;
    std::uint64_t bitsB = 0;
    std::memcpy(&bitsA, &a, sizeof bitsA);
    std::memcpy(&bitsB, &b, sizeof bitsB);
    return bitsA == bitsB;
  };
  if (kind_ != other.kind_ || form_.Trig1 != other.form_.Trig1 ||
      form_.Trig2 != other.form_.Trig2) {
    return false;
  }
  // Elements the form does not read are compared too: the Exponential form uses Coef 0 to 4, yet a
  // difference in Coef[7] gives false. So true guarantees equal values, while false does not prove
  // them different. A field added to Exponent must be added to this test.
  for (std::size_t i = 0; i < form_.Coef.size(); ++i) {
    const Exponent& p = form_.Powers[i];
    const Exponent& q = other.form_.Powers[i];
    if (!same(form_.Coef[i], other.form_.Coef[i]) || !same(p.Ratio, q.Ratio) ||
        p.Defined != q.Defined || p.ZeroNum != q.ZeroNum || p.Negative != q.Negative ||
        p.OddNum != q.OddNum || p.OddDen != q.OddDen || p.Unit != q.Unit) {
      return false;
    }
  }
  return true;
}

double EvalFunction(double x, const FunctionSet& set, Function function) {
  return PreparedFunction(set, function).At(x);
}

// A Combination that names none (damaged file) gives NoValue.
double CombineH(Combination m, double f, double g, const PreparedFunction& functionF,
                const PreparedFunction& functionG) {
  if (!document::IsCombination(m)) return NoValue;
  // Each test skips the composition that ignores that value, for which EvalH passes a placeholder
  // 0.
  if (m != Combination::GOfF && g == NoValue) return NoValue;
  if (m != Combination::FOfG && f == NoValue) return NoValue;
  double h = NoValue;
  if (m == Combination::FOfG) {
    h = functionF.At(g);
  } else if (m == Combination::GOfF) {
    h = functionG.At(f);
  } else {
    h = Combine(m, f, g);
  }
  return std::isfinite(h) ? h : NoValue;
}

double EvalH(double x, const FunctionSet& set) {
  const Combination m = set.Combination;
  if (!document::IsCombination(m)) return NoValue;
  const PreparedFunction functionF(set, Function::F);
  const PreparedFunction functionG(set, Function::G);
  // With F = ln x and G = x + 2 at x = -1, F(x) is undefined but F(G(x)) = ln 1 = 0, so F is not
  // evaluated at x.
  const double f = m == Combination::FOfG ? 0 : functionF.At(x);
  const double g = m == Combination::GOfF ? 0 : functionG.At(x);
  return CombineH(m, f, g, functionF, functionG);
}

}  // namespace eval
