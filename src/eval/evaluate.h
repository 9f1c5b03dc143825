// Values of the functions the user plots: F, G and X by the form each uses, and H made from F
// and G by the set's Combination. Undefined points give exactly document::NoValue; no result
// is ever infinite or NaN.
#pragma once

#include "document/function_set.h"
#include "eval/forms.h"

namespace eval {

// F, G or X of one set ready for evaluation: its chosen form, and that form's block prepared
// (exponents split once, see PreparedForm). A plot makes one for each function it evaluates.
class PreparedFunction {
 public:
  PreparedFunction(const document::FunctionSet& set, document::Function function);
  // The function at x; NoValue for H, which has no form of its own.
  double At(double x) const;
  // Whether `other` gives the same value at every x, bit for bit: the same form and the same
  // constants, a zero's sign included.
  bool SameValuesAs(const PreparedFunction& other) const;

 private:
  document::FormKind kind_;
  PreparedForm form_;
};

// H at some x from f = F(x) and g = G(x), either of them NoValue, as EvalH makes it: F(g) or
// G(f) for the compositions, which do not look at the other value.
double CombineH(document::Combination m, double f, double g, const PreparedFunction& functionF,
                const PreparedFunction& functionG);

}  // namespace eval
