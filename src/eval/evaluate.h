// Values of the functions the user plots: F, G and X by the form each uses, and H made from F
// and G by the set's Combination. Undefined points give exactly document::NoValue; no result
// is ever infinite or NaN.
#pragma once

#include "document/function_set.h"

namespace eval {

double EvalFunction(double x, const document::FunctionSet& set, int index);  // index 0 F, 1 G, 2 X
double EvalH(double x, const document::FunctionSet& set);

}  // namespace eval
