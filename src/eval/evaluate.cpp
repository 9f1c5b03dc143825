#include "eval/evaluate.h"

#include <cmath>

#include "document/real48.h"
#include "eval/forms.h"

namespace eval {

namespace {

using document::FunctionSet;
using document::NoValue;

// f and g combined by m = 1 to 6; both are defined.
double Combine(int m, double f, double g) {
  switch (m) {
    case 1:
      return f + g;
    case 2:
      return f - g;
    case 3:
      return g - f;
    case 4:
      return f * g;
    case 5:
      return g == 0 ? NoValue : f / g;
    case 6:
      return f == 0 ? NoValue : g / f;
    default:
      return NoValue;
  }
}

}  // namespace

// A function index outside 0 to 2 or a ChosenForm outside 1 to 5 (only a damaged file holds
// one) names no form: the value is NoValue.
double EvalFunction(double x, const FunctionSet& set, int index) {
  if (index < document::FunctionF || index > document::FunctionX) return NoValue;
  switch (set.ChosenForm[static_cast<std::size_t>(index)]) {
    case document::Polynomial:
      return EvalPolynomial(x, set.ChosenBlock(index));
    case document::BinomialProduct:
      return EvalBinomialProduct(x, set.ChosenBlock(index));
    case document::Trigonometric:
      return EvalTrigonometric(x, set.ChosenBlock(index));
    case document::Exponential:
      return EvalExponential(x, set.ChosenBlock(index));
    case document::Logarithmic:
      return EvalLogarithmic(x, set.ChosenBlock(index));
    default:
      return NoValue;
  }
}

// A Combination outside 1 to 8 (damaged file) gives NoValue.
double EvalH(double x, const FunctionSet& set) {
  const int m = set.Combination;
  if (m < 1 || m > 8) return NoValue;
  double f = 0;
  double g = 0;
  if (m != 7) f = EvalFunction(x, set, document::FunctionF);
  if (m != 8) g = EvalFunction(x, set, document::FunctionG);
  if (f == NoValue || g == NoValue) return NoValue;
  double h = NoValue;
  if (m == 7) {
    h = EvalFunction(g, set, document::FunctionF);  // F(G(x))
  } else if (m == 8) {
    h = EvalFunction(f, set, document::FunctionG);  // G(F(x))
  } else {
    h = Combine(m, f, g);
  }
  return std::isfinite(h) ? h : NoValue;
}

}  // namespace eval
