// CurveValues: F, G, H and X of one set at any x, evaluated as the plot evaluates its samples
// (each function's form prepared once, H combined from F and G at the same x by the set's
// Combination), so that what the trace reads and finds is what the plot drew. Undefined points
// give exactly document::NoValue.
#pragma once

#include <array>

#include "analysis/analysis.h"
#include "document/function_set.h"
#include "eval/evaluate.h"

namespace plot {

class CurveValues {
 public:
  explicit CurveValues(const document::FunctionSet& set);
  double At(document::Function function, double x) const;
  // The function as the analysis routines take it. The curve refers to this object, which must
  // outlive it.
  analysis::Curve Curve(document::Function function) const;

 private:
  document::Combination combination_;
  std::array<eval::PreparedFunction, 3> functions_;  // F, G, X
};

}  // namespace plot
