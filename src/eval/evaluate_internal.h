// The functions of a set evaluated one x at a time, without preparing them first: what the
// tests and the fuzzers compare the prepared evaluation with (see evaluate.h).
#pragma once

#include "document/function_set.h"

namespace eval {

// F, G or X by its chosen form; NoValue for H, which EvalH gives.
double EvalFunction(double x, const document::FunctionSet& set, document::Function function);
double EvalH(double x, const document::FunctionSet& set);

}  // namespace eval
