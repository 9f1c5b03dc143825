/*
 * Checks the plain-text wording of formulas, in which ^ marks raised text and _ lowered text.
 */
#include "graphics/formula_words.h"

#include <gtest/gtest.h>

#include "document/file_list.h"
#include "document/real48.h"

namespace graphics {
namespace {

using document::FormKind;
using document::Function;

TEST(FormulaWords, RaisedAndLoweredTextsNest) {
  document::FunctionSet set;
  // Must come first: the fields not set below, such as the base e of the exponential, keep their
  // standard values.
  document::BuildStandardSet(set);
  set.ChosenForm[document::Index(Function::F)] = FormKind::Exponential;
  document::FormBlock& exponential = set.Definition(Function::F).Form(FormKind::Exponential);
  // Exponents of more than one character get brackets, so 3x^2 + 4 and 3/2 are wrapped but the
  // inner 2 is not.
  exponential.Coef[3] = 3;  // c3 x^p1 + c4 in the exponent
  exponential.PowerNum[1] = 2;
  exponential.Coef[4] = 4;
  exponential.PowerNum[2] = 3;  // the outer power p2
  exponential.PowerDen[2] = 2;
  set.ChosenForm[document::Index(Function::G)] = FormKind::Logarithmic;
  document::FormBlock& logarithmic = set.Definition(Function::G).Form(FormKind::Logarithmic);
  logarithmic.Coef[0] = 10;  // the base
  logarithmic.Coef[4] = 1;
  EXPECT_EQ(FormulaWords(Function::F, set), "F(x) = {e^(3x^2 + 4)}^(3/2)");
  EXPECT_EQ(FormulaWords(Function::G, set), "G(x) = log_10(x + 1)");
  set.Combination = document::CombinationNumber(7);
  EXPECT_EQ(FormulaWords(Function::H, set), "H(x) = F(G(x))");
}

}  // namespace
}  // namespace graphics
