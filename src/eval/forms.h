// The value at x of one template form, that is of one FormBlock read as the formula of its
// FormKind, with the power routine that decides where a power of x is defined. Every routine
// returns a real or exactly document::NoValue; a NoValue inside a formula makes the whole value
// NoValue. The evaluators never return an infinity or NaN. Indices name elements of the
// block's Coef (i, a, b) and PowerNum/PowerDen (j, c, m) arrays, 0 to 9.
#pragma once

#include <array>
#include <string_view>

#include "document/function_set.h"

namespace eval {

// An exponent num/den (whole numbers held as reals; den = 1 with a real num for the Exponential
// form) with every test FractionPower makes of it that does not depend on the base, so that
// the fixed exponents of a form are split once and not at every sample.
struct Exponent {
  bool Defined = false;   // den rounds to a whole number other than 0
  bool ZeroNum = false;   // num rounds to 0
  bool Negative = false;  // num / den < 0
  bool OddNum = false;    // num rounds to an odd number
  bool OddDen = false;    // den rounds to an odd number
  bool Unit = false;      // |num / den rounded| < 1E-35: a power to it is 1
  double Ratio = 0;       // num / den
};
Exponent SplitExponent(double num, double den);

// base to the power num/den, or NoValue where that power is undefined or would pass 1E38. The
// power is always 10 to the exponent times the decimal logarithm of |base|.
double FractionPower(double base, const Exponent& power);
double FractionPower(double base, double num, double den);
// c * FractionPower(base, power) for a c of 0 (either sign), NoValue where the power is: the
// same value, sign of zero included, mostly without the logarithm and the exponential.
double ZeroTimesPower(double c, double base, const Exponent& power);

enum class TrigFunction { Sin, Cos, Tan, Ctn, Sinh, Cosh, Tanh, Unknown };
TrigFunction TrigFunctionNamed(std::string_view name);  // Unknown for a name of no function

// One FormBlock ready for evaluation: its exponents p0..p9 split and its trigonometric names
// looked up. A plot makes one for each curve; the evaluators below take a FormBlock too, which
// then makes one for the call.
struct PreparedForm {
  PreparedForm(const document::FormBlock& block);  // implicit, for the FormBlock callers
  std::array<double, document::ConstantCount> Coef;
  std::array<Exponent, document::ConstantCount> Powers;
  TrigFunction Trig1;
  TrigFunction Trig2;
};

double PowerTerm(double x, int i, int j, const PreparedForm& form);  // c_i x^p_j
double Binomial(double x, int a, int b, int c,
                const PreparedForm& form);  // c_b + c_a x^p_c
double PoweredBinomial(double x, int a, int b, int c, int m,
                       const PreparedForm& form);  // (c_b + c_a x^p_c)^p_m
// The elements of one trigonometric term of the Trigonometric form,
// c_Coefficient x^p_XPower t^p_NamePower(c_InnerCoefficient x^p_InnerPower + c_InnerConstant).
struct TrigTermIndices {
  int Coefficient = 0;
  int XPower = 0;
  int NamePower = 0;
  int InnerCoefficient = 0;
  int InnerPower = 0;
  int InnerConstant = 0;
};
// The form's two terms: c2 x^p0 t1^p1(c3 x^p2 + c4) and c5 x^p3 t2^p4(c6 x^p5 + c7).
inline constexpr TrigTermIndices FirstTrigTerm{.Coefficient = 2,
                                               .XPower = 0,
                                               .NamePower = 1,
                                               .InnerCoefficient = 3,
                                               .InnerPower = 2,
                                               .InnerConstant = 4};
inline constexpr TrigTermIndices SecondTrigTerm{.Coefficient = 5,
                                                .XPower = 3,
                                                .NamePower = 4,
                                                .InnerCoefficient = 6,
                                                .InnerPower = 5,
                                                .InnerConstant = 7};
// The term's value, its function one of sin cos tan ctn sinh cosh tanh.
double TrigTerm(double x, const TrigTermIndices& term, TrigFunction function,
                const PreparedForm& form);
double LogBase(double v, double b);  // ln v / ln b; NoValue for v <= 0, b <= 0 or b = 1

double EvalPolynomial(double x, const PreparedForm& form);
double EvalBinomialProduct(double x, const PreparedForm& form);
double EvalTrigonometric(double x, const PreparedForm& form);  // uses both trigonometric names
double EvalExponential(double x, const PreparedForm& form);
double EvalLogarithmic(double x, const PreparedForm& form);

}  // namespace eval
