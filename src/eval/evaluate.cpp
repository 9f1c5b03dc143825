#include "eval/evaluate.h"

#include <cmath>

#include "document/real48.h"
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
      return g == 0 ? NoValue : f / g;
    case Combination::GOverF:
      return f == 0 ? NoValue : g / f;
    default:
      return NoValue;
  }
}

}  // namespace

// H, or a ChosenForm that names no form (only a damaged file holds one), has no definition: the
// value is NoValue.
double EvalFunction(double x, const FunctionSet& set, Function function) {
  if (function == Function::H) return NoValue;
  switch (set.Chosen(function)) {
    case FormKind::Polynomial:
      return EvalPolynomial(x, set.ChosenBlock(function));
    case FormKind::BinomialProduct:
      return EvalBinomialProduct(x, set.ChosenBlock(function));
    case FormKind::Trigonometric:
      return EvalTrigonometric(x, set.ChosenBlock(function));
    case FormKind::Exponential:
      return EvalExponential(x, set.ChosenBlock(function));
    case FormKind::Logarithmic:
      return EvalLogarithmic(x, set.ChosenBlock(function));
    default:
      return NoValue;
  }
}

// A Combination that names none (damaged file) gives NoValue.
double EvalH(double x, const FunctionSet& set) {
  const Combination m = set.Combination;
  if (!document::IsCombination(m)) return NoValue;
  double f = 0;
  double g = 0;
  if (m != Combination::FOfG) f = EvalFunction(x, set, Function::F);
  if (m != Combination::GOfF) g = EvalFunction(x, set, Function::G);
  if (f == NoValue || g == NoValue) return NoValue;
  double h = NoValue;
  if (m == Combination::FOfG) {
    h = EvalFunction(g, set, Function::F);
  } else if (m == Combination::GOfF) {
    h = EvalFunction(f, set, Function::G);
  } else {
    h = Combine(m, f, g);
  }
  return std::isfinite(h) ? h : NoValue;
}

}  // namespace eval
