/*
 * Evaluates F, G, X and H on sets with known constants and compares the results with values worked
 * out by hand, then tries random sets for a property that must hold throughout. EvalFunction
 * computes one function from the block of its chosen form, and EvalH joins F and G as the set's
 * Combination says. An undefined result is the special double NoValue, not an error, so it is
 * compared exactly, while most computed results get a tolerance. Each test builds its own set, so
 * no state passes between them.
 */
#include "eval/evaluate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "document/file_list.h"
#include "document/real48.h"
#include "eval/evaluate_internal.h"
#include "eval/form_builder.h"
#include "eval/numeric.h"

namespace {

using document::Combination;
using document::FormKind;
using document::Function;
using document::FunctionSet;
using document::NoValue;
using eval_test::Linear;
using eval_test::MakeBlock;
using eval_test::MakeSet;

constexpr FormKind Poly = FormKind::Polynomial;

FunctionSet StandardSet() {
  FunctionSet set;
  document::BuildStandardSet(set);
  return set;
}

TEST(EvalFunction, StandardSetGivesHAsFPlusG) {
  const FunctionSet set = StandardSet();
  EXPECT_NEAR(eval::EvalFunction(1, set, Function::F), 1, 1e-12);
  EXPECT_NEAR(eval::EvalFunction(1, set, Function::G), 3 * 7 * 5, 1e-10);
  EXPECT_NEAR(eval::EvalFunction(-4, set, Function::X), -4, 1e-12);
  EXPECT_NEAR(eval::EvalH(1, set), 106, 1e-10);
}

TEST(EvalFunction, UsesOnlyTheChosenFormsBlock) {
  FunctionSet set = StandardSet();
  set.ChosenForm[0] = FormKind::Trigonometric;  // the standard set's sin x
  EXPECT_NEAR(eval::EvalFunction(2, set, Function::F), std::sin(2.0), 1e-14);
  // The sine form has no value at 0, although sin 0 is 0.
  EXPECT_EQ(eval::EvalFunction(0, set, Function::F), NoValue);
  set.Definitions[0].Form(FormKind::Trigonometric).Coef[2] = 7;  // edits the unchosen block...
  set.ChosenForm[0] = FormKind::Polynomial;
  EXPECT_NEAR(eval::EvalFunction(2, set, Function::F), 2, 1e-12);  // ...and F follows x again
  set.Definitions[0].Form(FormKind::Polynomial).Coef[0] = NoValue;
  EXPECT_EQ(eval::EvalFunction(2, set, Function::F), NoValue);
  // (2 + 2)(3 * 2 + 4)(5 * 2 + 0) = 4 * 10 * 10.
  EXPECT_NEAR(eval::EvalFunction(2, set, Function::G), 4 * 10 * 10, 1e-10);  // G is independent
}

TEST(EvalFunction, DamagedChoiceOrIndexGivesNoValue) {
  FunctionSet set = StandardSet();
  // H has no definition of its own in the set; it is reached through EvalH.
  EXPECT_EQ(eval::EvalFunction(1, set, Function::H), NoValue);
  // 0 and 6 lie just outside the form numbers 1 to 5.
  for (std::int16_t kind : {0, 6, -1, 32767}) {
    set.ChosenForm[2] = static_cast<FormKind>(kind);
    EXPECT_EQ(eval::EvalFunction(1, set, Function::X), NoValue) << kind;
  }
}

// Alike means the chosen form and every constant of its block bit for bit; what other blocks
// hold does not count.
TEST(PreparedFunction, AlikeOnlyWithTheSameFormAndConstants) {
  const FunctionSet standard = StandardSet();
  const auto alike = [](const FunctionSet& set, Function a, Function b) {
    return eval::PreparedFunction(set, a).SameValuesAs(eval::PreparedFunction(set, b));
  };
  EXPECT_TRUE(alike(standard, Function::F, Function::X));  // both are x
  EXPECT_FALSE(alike(standard, Function::F, Function::G));
  FunctionSet set = standard;
  set.Definitions[2].Form(FormKind::Trigonometric).Coef[2] = 7;  // a block X does not use
  EXPECT_TRUE(alike(set, Function::F, Function::X));
  // Since -0.0 == 0.0 is true, this case tells a comparison of bits from one of numbers.
  set.Definitions[2].Form(Poly).Coef[1] = -0.0;  // c1 of X is -0, F's +0
  EXPECT_FALSE(alike(set, Function::F, Function::X));
  set = standard;
  set.Definitions[2].Form(Poly).PowerDen[3] = 2;
  EXPECT_FALSE(alike(set, Function::F, Function::X));
  set = standard;
  set.ChosenForm[0] = set.ChosenForm[2] = FormKind::Trigonometric;
  EXPECT_TRUE(alike(set, Function::F, Function::X));
  set.Definitions[2].Form(FormKind::Trigonometric).TrigName2.Assign("tan");
  EXPECT_FALSE(alike(set, Function::F, Function::X));
}

TEST(EvalH, CombinesFAndGByTheCombination) {
  // F = x^2, G = x + 1 at x = 3: F = 9, G = 4, F(G) = 16, G(F) = 10.
  FunctionSet set = MakeSet(Poly, Linear(0, 1, {2, 1}), Poly, Linear(1, 1), 1);
  // In order: F + G, F - G, G - F, F * G, F / G, G / F, F(G), G(F). All eight values differ, so
  // two combinations cannot be swapped unnoticed.
  const double expected[] = {13, 5, -5, 36, 9.0 / 4, 4.0 / 9, 16, 10};
  for (int m = 1; m <= 8; ++m) {
    set.Combination = document::CombinationNumber(m);
    EXPECT_NEAR(eval::EvalH(3, set), expected[m - 1], 1e-11) << "combination " << m;
  }
}

// Only the divisor matters. Combination 5 is F / G and 6 is G / F, so F = 0 with G = 3 gives 0
// under 5 and NoValue under 6.
TEST(EvalH, QuotientByExactlyZeroIsNoValue) {
  // At x = 1, x - 1 is exactly 0 and x + 2 is 3.
  const document::FormBlock zeroAtOne = Linear(-1, 1);
  const document::FormBlock threeAtOne = Linear(2, 1);
  struct Case {
    int m;
    document::FormBlock f, g;
    double expected;
  };
  const Case cases[] = {
      {5, threeAtOne, zeroAtOne, NoValue},
      {5, zeroAtOne, threeAtOne, 0},
      {6, zeroAtOne, threeAtOne, NoValue},
      {6, threeAtOne, zeroAtOne, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(eval::EvalH(1, MakeSet(Poly, c.f, Poly, c.g, c.m)), c.expected) << c.m;
  }
}

TEST(EvalH, UndefinedOperandMakesHUndefined) {
  // F = x + 5, G = x^(1/2): G is undefined for x < 0.
  FunctionSet set = MakeSet(Poly, Linear(5, 1), Poly, Linear(0, 1, {1, 2}), 1);
  // F is 1 at -4, so the undefined G alone decides. Combination 7 belongs here because G is its
  // inner function.
  for (int m = 1; m <= 7; ++m) {
    set.Combination = document::CombinationNumber(m);
    EXPECT_EQ(eval::EvalH(-4, set), NoValue) << "combination " << m;
  }
  set.Combination = Combination::GOfF;  // G(F(-4)) = G(1): G is never evaluated at x itself
  EXPECT_NEAR(eval::EvalH(-4, set), 1, 1e-12);
}

TEST(EvalH, CompositionEvaluatesTheOuterFunctionAtTheInnerValue) {
  // F = x^(1/2), G = x^2 + 0: F(G(-2)) = 2 although F(-2) is undefined.
  FunctionSet set = MakeSet(Poly, Linear(0, 1, {1, 2}), Poly, Linear(0, 1, {2, 1}), 7);
  EXPECT_NEAR(eval::EvalH(-2, set), 2, 1e-12);
  // G = x - 10: F(G(3)) = F(-7) is undefined.
  set.Definitions[1].Form(Poly) = Linear(-10, 1);
  EXPECT_EQ(eval::EvalH(3, set), NoValue);
  // G(14) = 4 and F(4) = 4^(1/2) = 2.
  EXPECT_NEAR(eval::EvalH(14, set), 2, 1e-12);
}

// F is 0 + 1 x^0 log10(1x + 0) and G is x, so H is log10 x. A NoValue from the inner F must reach
// H as NoValue, not count as an ordinary argument of G.
TEST(EvalH, GOfALogarithmicFIsUndefinedForNonPositiveX) {
  const FunctionSet set =
      MakeSet(FormKind::Logarithmic, MakeBlock({10, 0, 1, 1, 0}, {{0, 1}}), Poly, Linear(0, 1), 8);
  for (double x : {0.0, -0.5, -9.999}) EXPECT_EQ(eval::EvalH(x, set), NoValue) << x;
  EXPECT_NEAR(eval::EvalH(100, set), 2, 1e-12);
}

TEST(EvalH, DamagedCombinationGivesNoValue) {
  FunctionSet set = StandardSet();
  for (std::int16_t m : {0, 9, -1, 32767}) {
    set.Combination = static_cast<Combination>(m);
    EXPECT_EQ(eval::EvalH(1, set), NoValue) << m;
  }
}

TEST(EvalH, ResultBeyondTheLargestReal48StaysAsADouble) {
  // F = G = 10000 x^1 at x = 1e33: each about 1e37, their product about 1e74.
  const FunctionSet set = MakeSet(Poly, Linear(0, 10000), Poly, Linear(0, 10000), 4);
  // Dividing by 1e74 makes the tolerance relative; an absolute 1e-12 would be meaningless at this
  // size.
  EXPECT_NEAR(eval::EvalH(1e33, set) / 1e74, 1, 1e-12);
}

// Constants as the editor admits them: |c| < 10000, bases in (0, 20), powers n/d with |n| <= 9
// and 1 <= d <= 9, the seven names; x within the plot range and beyond.
class RandomSets {
 public:
  // The engine gives the same numbers for a seed everywhere, but the standard distributions may
  // differ between libraries, so a failing round repeats only with the same library.
  explicit RandomSets(unsigned seed) : random_(seed) {}

  FunctionSet Next() {
    FunctionSet set;
    for (auto& definition : set.Definitions) {
      // Blocks of forms that are not chosen are filled too. Changing the order of the draws here
      // changes every set that follows.
      for (auto& block : definition.Forms) FillBlock(block);
    }
    for (auto& kind : set.ChosenForm) kind = document::FormNumber(Int(1, 5));
    set.Combination = document::CombinationNumber(Int(1, 8));
    return set;
  }

  double X() {
    switch (Int(0, 3)) {
      case 0:
        return 0;
      case 1:
        return Int(-10, 10);
      case 2:
        return Real(-10, 10);
      default:
        // Spreads x over some 80 powers of ten, up to about 1e40, which is past the 1E38 limit of
        // a power, and down to almost 0.
        return Real(-1, 1) * std::pow(10.0, Int(-40, 40));
    }
  }

 private:
  int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  // Rounding keeps the draws to values that a Real48 can hold.
  double Real(double low, double high) {
    return document::ToReal48(std::uniform_real_distribution<double>(low, high)(random_));
  }
  double Constant() {
    switch (Int(0, 3)) {
      case 0:
        return 0;
      case 1:
        return Int(-9, 9);
      case 2:
        return Real(-9999.99, 9999.99);
      default:
        return Real(-2, 2);
    }
  }

  void FillBlock(document::FormBlock& block) {
    static constexpr const char* Names[] = {"sin", "cos", "tan", "ctn", "sinh", "cosh", "tanh"};
    for (double& c : block.Coef) c = Constant();
    // Replaces the c0 just drawn. It is the base in the exponential and logarithmic forms, so half
    // the draws give a positive base; the rest may be 0 or negative and reach the undefined cases.
    block.Coef[0] = Int(0, 1) ? Real(0.0001, 19.99) : Constant();
    for (double& n : block.PowerNum) n = Int(-9, 9);
    for (double& d : block.PowerDen) d = Int(1, 9);
    block.TrigName1.Assign(Names[Int(0, 6)]);
    block.TrigName2.Assign(Names[Int(0, 6)]);
  }

  std::mt19937 random_;
};

// NoValue is itself finite and passes isfinite; what fails is an infinity or a NaN left by an
// overflow or an undefined operation.
TEST(Evaluation, EveryValueOfAValidSetIsFiniteOrExactlyNoValue) {
  RandomSets sets(20240611);
  int defined = 0;
  for (int round = 0; round < 400; ++round) {
    const FunctionSet set = sets.Next();
    const double x = sets.X();
    const double values[] = {eval::EvalFunction(x, set, Function::F),
                             eval::EvalFunction(x, set, Function::G),
                             eval::EvalFunction(x, set, Function::X), eval::EvalH(x, set)};
    for (double v : values) {
      ASSERT_TRUE(std::isfinite(v)) << "round " << round << " x " << x;
      if (v != NoValue) ++defined;
    }
  }
  // Out of 400 * 4 = 1600 values. Without this check an evaluator that returned NoValue every time
  // would pass.
  EXPECT_GT(defined, 100);  // the sets are not all undefined
}

}  // namespace
