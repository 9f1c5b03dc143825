/*
 * Prepares F, G and X once from a set, then answers for any x from them; H is worked out on demand
 * from F and G.
 */
#include "plot/trace_values.h"

namespace plot {

using document::Function;
using document::NoValue;

CurveValues::CurveValues(const document::FunctionSet& set)
    : combination_(set.Combination),
      functions_{eval::PreparedFunction(set, Function::F), eval::PreparedFunction(set, Function::G),
                 eval::PreparedFunction(set, Function::X)} {}

double CurveValues::At(Function function, double x) const {
  const eval::PreparedFunction& f = functions_[document::Index(Function::F)];
  const eval::PreparedFunction& g = functions_[document::Index(Function::G)];
  // H has no slot in the array, so it must not be used as an index; it takes F and G at the same
  // x.
  if (function != Function::H) return functions_[document::Index(function)].At(x);
  return eval::CombineH(combination_, f.At(x), g.At(x), f, g);
}

analysis::Curve CurveValues::Curve(Function function) const {
  // The lambda keeps the address of this object, so a copy or move of the object does not carry
  // the curve along.
  return {[this, function](double x) { return At(function, x); }, NoValue};
}

}  // namespace plot
