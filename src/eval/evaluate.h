// Values of the functions the user plots: F, G and X by the form each uses, and H made from F
// and G by the set's Combination. Undefined points give exactly document::NoValue; no result
// is ever infinite or NaN.
#pragma once

#include "document/function_set.h"

namespace eval {

// F, G or X by its chosen form; NoValue for H, which EvalH gives.
double EvalFunction(double x, const document::FunctionSet& set, document::Function function);
double EvalH(double x, const document::FunctionSet& set);

}  // namespace eval
