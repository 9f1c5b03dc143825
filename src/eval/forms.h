// The value at x of one template form, that is of one FormBlock read as the formula of its
// FormKind, with the power routine that decides where a power of x is defined. Every routine
// returns a real or exactly document::NoValue; a NoValue inside a formula makes the whole value
// NoValue. The evaluators never return an infinity or NaN. Indices name elements of the
// block's Coef (i, a, b) and PowerNum/PowerDen (j, c, m) arrays, 0 to 9.
#pragma once

#include <string_view>

#include "document/function_set.h"

namespace eval {

// base to the power num/den (whole numbers held as reals; den = 1 with a real num for the
// Exponential form), or NoValue where that power is undefined or would pass 1E38.
double FractionPower(double base, double num, double den);

double PowerTerm(double x, int i, int j, const document::FormBlock& block);  // c_i x^p_j
double Binomial(double x, int a, int b, int c,
                const document::FormBlock& block);  // c_b + c_a x^p_c
double PoweredBinomial(double x, int a, int b, int c, int m,
                       const document::FormBlock& block);  // (c_b + c_a x^p_c)^p_m
// c_i1 x^p_j1 t(c_i3 + c_i2 x^p_j3)^p_j2, t named by `name` (sin cos tan ctn sinh cosh tanh).
double TrigTerm(double x, int i1, int i2, int i3, int j1, int j2, int j3, std::string_view name,
                const document::FormBlock& block);
double LogBase(double v, double b);  // ln v / ln b; NoValue for v <= 0, b <= 0 or b = 1

double EvalPolynomial(double x, const document::FormBlock& block);
double EvalBinomialProduct(double x, const document::FormBlock& block);
double EvalTrigonometric(double x, const document::FormBlock& block);  // uses both TrigNames
double EvalExponential(double x, const document::FormBlock& block);
double EvalLogarithmic(double x, const document::FormBlock& block);

}  // namespace eval
