#include "eval/forms.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "document/real48.h"
#include "eval/form_builder.h"

namespace {

using document::NoValue;
using document::ToReal48;
using eval_test::Linear;
using eval_test::MakeBlock;

constexpr double Exact = -1;  // tolerance marker: the value must be exactly the expected one

void ExpectValue(double actual, double expected, double tolerance, const std::string& what) {
  if (expected == NoValue || tolerance == Exact) {
    EXPECT_EQ(actual, expected) << what;
  } else {
    EXPECT_NEAR(actual, expected, tolerance) << what;
  }
}

TEST(FractionPower, FollowsTheDomainRules) {
  struct Case {
    double base, num, den, expected, tolerance;
  };
  const Case cases[] = {
      {-8, 1, 3, -2, 1e-12},
      {-8, 2, 3, 4, 1e-12},
      {-8, 1, 2, NoValue, Exact},
      {-8, 2, 4, std::sqrt(8.0), 1e-12},  // n even: the even root takes |base|
      {-8, -1, 3, -0.5, 1e-13},
      {0, 0, 1, NoValue, Exact},
      {0, -1, 1, NoValue, Exact},
      {0, 1, -1, NoValue, Exact},  // negative quotient, the sign on the denominator
      {0, 2, 1, 0, Exact},
      {5, 0, 1, 1, Exact},
      {-5, 0, 3, 1, Exact},
      {10, 39, 1, NoValue, Exact},
      {10, -39, 1, 0, Exact},
      {10, 38, 1, 1e38, 1e26},
      {10, -38, 1, 1e-38, 1e-50},
      {7, 1, 0, NoValue, Exact},
      {0, 1, 0, NoValue, Exact},
      {-3, 1, 0, NoValue, Exact},
      {1.0E-38, 1, 1, 0, Exact},  // the base counts as zero
      {-1.0E-38, -1, 1, NoValue, Exact},
      {ToReal48(1.0E-37), 1, 1, ToReal48(1.0E-37), 1e-48},  // at the limit the base counts
      {2, 3, 1, 8, 1e-13},
      {-2, 3, 1, -8, 1e-13},
      {4, 1, 2, 2, 1e-14},
      {2, 1, 1, 2, 1e-14},  // even x^1 goes through Log10 and BtoP
  };
  for (const Case& c : cases) {
    ExpectValue(
        eval::FractionPower(c.base, c.num, c.den), c.expected, c.tolerance,
        std::to_string(c.base) + "^(" + std::to_string(c.num) + "/" + std::to_string(c.den) + ")");
  }
}

// The numerator and denominator are rounded halves away from zero, and their parity holds for
// any magnitude: a whole number of magnitude 2^53 or more is even.
TEST(FractionPower, RoundsNumAndDenAndTakesParityAtAnyMagnitude) {
  struct Case {
    double base, num, den, expected;
  };
  const Case cases[] = {
      {0, 0.5, 1, 0},         // num rounds to 1: not 0^0
      {0, 0.49, 1, NoValue},  // num rounds to 0
      {0, -0.5, 1, NoValue},  // negative quotient
      {4, 1, 0.4, NoValue},   // den rounds to 0
      {-1, 2.5, 1, -1},       // num rounds to 3, odd
      {-1, -2.5, 1, -1},      // num rounds to -3, odd
      {-1, 1, 2.5, -1},       // den rounds to 3, odd: a root is allowed
      {-1, 1, 1.5, NoValue},  // den rounds to 2, even
      {-1, 1e20, 1, 1},       // even numerator beyond every integer width
      {-1, -1e20, 1, 1},
      {-1, 9007199254740992.0, 1, 1},   // 2^53
      {-1, 9007199254740991.0, 1, -1},  // 2^53 - 1 is odd
      {-1, 1, 1e20, NoValue},           // even denominator of a negative base
      {-1, 1, 1e300, NoValue},
      {-1, 3, 9007199254740991.0, -1},
      {-1, 1.7e38, 1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(eval::FractionPower(c.base, c.num, c.den), c.expected)
        << c.base << "^(" << c.num << "/" << c.den << ")";
  }
}

TEST(FractionPower, NaNBaseGivesNoValue) {
  EXPECT_EQ(eval::FractionPower(std::numeric_limits<double>::quiet_NaN(), 1, 1), NoValue);
}

TEST(BuildingBlocks, ZeroCoefficientDoesNotHideAnUndefinedPower) {
  const document::FormBlock block = MakeBlock({0, 0, 5}, {{1, 2}, {1, 1}});
  EXPECT_EQ(eval::PowerTerm(-4, 1, 0, block), NoValue);
  EXPECT_EQ(eval::PowerTerm(4, 1, 0, block), 0);
  EXPECT_NEAR(eval::PowerTerm(4, 2, 0, block), 10, 1e-12);
  EXPECT_EQ(eval::Binomial(-4, 1, 2, 0, block), NoValue);
  EXPECT_NEAR(eval::Binomial(4, 2, 1, 0, block), 10, 1e-12);  // c1 + c2 x^p0
  EXPECT_NEAR(eval::PoweredBinomial(16, 2, 1, 1, 0, block), std::sqrt(80.0), 1e-12);
  EXPECT_EQ(eval::PoweredBinomial(-16, 2, 1, 1, 0, block), NoValue);  // (-80)^(1/2)
}

// A term with a coefficient of 0 skips the power where it can: it must still be exactly
// 0 * x^p, its undefined points and the sign of its zero included, whatever x and p.
TEST(BuildingBlocks, ZeroCoefficientTermIsZeroTimesThePowerToTheBit) {
  constexpr double Infinity = std::numeric_limits<double>::infinity();
  constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
  std::vector<double> bases = {
      0,      1e-38, ToReal48(1.0E-37), 1e-30, 0.001, 0.5, 1, 2, 3.7, 9.999, 1e3, 1e19, 1e37, 1e38,
      1.7e38, 1e300, Infinity,          NaN};
  // Around NoValue, where x^p may be exactly NoValue, and around 10^(38 / p).
  for (double around : {NoValue, std::sqrt(NoValue), NoValue * NoValue, 1e19, 1e38}) {
    double v = around;
    for (int k = 0; k < 40; ++k) v = std::nextafter(v, 0.0);
    for (int k = 0; k < 80; ++k, v = std::nextafter(v, 1e308)) bases.push_back(v);
  }
  const std::size_t count = bases.size();
  for (std::size_t i = 0; i < count; ++i) bases.push_back(-bases[i]);
  std::vector<std::pair<double, double>> exponents = {{0.4, 1},  {1, 0.4},   {2.5, 1}, {1e20, 1},
                                                      {1, 1e20}, {1e-36, 1}, {39, 1},  {-39, 1}};
  for (int n = -9; n <= 9; ++n) {
    for (int d = -9; d <= 9; ++d) exponents.emplace_back(n, d);
  }
  const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
  for (double c : {0.0, -0.0}) {
    for (const auto& [num, den] : exponents) {
      const eval::Exponent power = eval::SplitExponent(num, den);
      for (double base : bases) {
        const double t = eval::FractionPower(base, power);
        const double expected = t == NoValue ? NoValue : c * t;
        ASSERT_EQ(bits(eval::ZeroTimesPower(c, base, power)), bits(expected))
            << c << " * " << base << "^(" << num << "/" << den << ")";
      }
    }
  }
}

TEST(LogBase, UndefinedForNonPositiveValueAndForBasesWithoutALogarithm) {
  EXPECT_NEAR(eval::LogBase(8, 2), 3, 1e-15);
  EXPECT_NEAR(eval::LogBase(0.25, 0.5), 2, 1e-15);
  for (double v : {0.0, -1.0}) EXPECT_EQ(eval::LogBase(v, 10), NoValue) << v;
  for (double b : {1.0, 0.0, -2.0}) EXPECT_EQ(eval::LogBase(5, b), NoValue) << b;
}

// F(x) = x as the Polynomial {1 x^1 + 0}^1 written through c5.
const document::FormBlock PolynomialX = MakeBlock({0, 0, 0, 0, 0, 1});

TEST(EvalPolynomial, IdentityGivesXAndExactlyZeroAtZero) {
  for (double x : {-9.999, -1.0, 0.5, 3.0, 1234.5}) {
    EXPECT_NEAR(eval::EvalPolynomial(x, PolynomialX), x, 1e-12 * std::fabs(x)) << x;
  }
  EXPECT_EQ(eval::EvalPolynomial(0, PolynomialX), 0);
}

TEST(EvalPolynomial, SumsTermsInOrderThenRaisesToP0) {
  // {2x^3 - x^2 + 4}^(1/2) at x = 2: (16 - 4 + 4)^(1/2) = 4.
  const document::FormBlock block = MakeBlock({4, -1, 2}, {{1, 2}, {2, 1}, {3, 1}});
  EXPECT_NEAR(eval::EvalPolynomial(2, block), 4, 1e-12);
  EXPECT_EQ(eval::EvalPolynomial(0.5, MakeBlock({-1, 0}, {{1, 2}})), NoValue);  // (-1)^(1/2)
}

TEST(EvalPolynomial, UndefinedTermWithZeroCoefficientMakesItUndefined) {
  const document::FormBlock block = Linear(3, 0, {1, 2});
  EXPECT_EQ(eval::EvalPolynomial(-0.01, block), NoValue);
  EXPECT_EQ(eval::EvalPolynomial(-5, block), NoValue);
  EXPECT_NEAR(eval::EvalPolynomial(5, block), 3, 1e-12);
}

TEST(EvalPolynomial, ConstantEqualToNoValueCountsAsUndefined) {
  EXPECT_EQ(eval::EvalPolynomial(1, Linear(NoValue, 0)), NoValue);
  EXPECT_EQ(eval::EvalPolynomial(1, Linear(NoValue - 1, 1)), NoValue);  // the sum hits it
}

TEST(EvalPolynomial, ResultAbove1E38IsNoValue) {
  // 10000 x^9 at x = 1e4 is 1e40: the outer power's exponent passes 38.
  EXPECT_EQ(eval::EvalPolynomial(1e4, MakeBlock({0, 10000}, {{1, 1}, {9, 1}})), NoValue);
  // A sum may pass the largest Real48 when the outer power brings it back: (1e41)^(1/2).
  const double root = eval::EvalPolynomial(1e37, MakeBlock({0, 10000}, {{1, 2}}));
  EXPECT_NEAR(root / std::sqrt(1e41), 1, 1e-12);
}

TEST(EvalBinomialProduct, MultipliesThreePoweredBinomials) {
  // {(1x + 2)(3x + 4)(5x + 0)}^1 at x = 1: 3 * 7 * 5.
  const document::FormBlock standard = MakeBlock({0, 1, 2, 3, 4, 5, 0});
  EXPECT_NEAR(eval::EvalBinomialProduct(1, standard), 105, 1e-10);
  EXPECT_EQ(eval::EvalBinomialProduct(0, standard), 0);
  // {(x - 1)^(1/2) (x + 0)^1 (0x + 1)^1}^2 at x = 5: (2 * 5 * 1)^2.
  const document::FormBlock mixed = MakeBlock(
      {0, 1, -1, 1, 0, 0, 1}, {{1, 1}, {1, 1}, {1, 2}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {2, 1}});
  EXPECT_NEAR(eval::EvalBinomialProduct(5, mixed), 100, 1e-10);
  EXPECT_EQ(eval::EvalBinomialProduct(0.5, mixed), NoValue);  // the first factor is undefined
}

// {0 + 1 x^0 t1^1(1x + 0) + 0 x^1 t2^1(1x + 0)}^1 = t1(x), undefined at 0 through x^0.
document::FormBlock TrigOfX(std::string_view name1, std::string_view name2 = "cos") {
  return MakeBlock({0, 0, 1, 1, 0, 0, 1, 0}, {{0, 1}}, name1, name2);
}

TEST(EvalTrigonometric, GivesTheNamedFunctionOfTheInnerBinomial) {
  struct Case {
    const char* name;
    double x, expected, tolerance;
  };
  const Case cases[] = {
      {"sin", 0.5, std::sin(0.5), 1e-14},   {"sin", -2, std::sin(-2.0), 1e-14},
      {"sin", 0, NoValue, Exact},  // x^0 at 0
      {"cos", 1, std::cos(1.0), 1e-14},     {"tan", 1, std::tan(1.0), 1e-13},
      {"ctn", 1, 1 / std::tan(1.0), 1e-14}, {"sinh", 2, std::sinh(2.0), 1e-13},
      {"cosh", -2, std::cosh(2.0), 1e-13},  {"tanh", 0.5, std::tanh(0.5), 1e-14},
      {"tanh", 40, NoValue, Exact},         {"cosh", -40, NoValue, Exact},
      {"SIN", 1, NoValue, Exact},  // names are case-sensitive
      {"sec", 1, NoValue, Exact},           {"", 1, NoValue, Exact},
  };
  for (const Case& c : cases) {
    ExpectValue(eval::EvalTrigonometric(c.x, TrigOfX(c.name)), c.expected, c.tolerance,
                std::string(c.name) + "(" + std::to_string(c.x) + ")");
  }
}

TEST(EvalTrigonometric, NameIsReadUpToItsLength) {
  document::FormBlock block = TrigOfX("sinh");
  block.TrigName1.length = 3;  // "sin", the 'h' beyond the length carries no meaning
  EXPECT_NEAR(eval::EvalTrigonometric(1, block), std::sin(1.0), 1e-14);
}

// {0 + 1 x^0 t1^1(0x + u) + ...}^1 at x = 1 is t1(u) with u exactly as given.
double TrigAt(std::string_view name, double u) {
  return eval::EvalTrigonometric(1, MakeBlock({0, 0, 1, 0, u, 0, 1, 0}, {{0, 1}}, name));
}

TEST(EvalTrigonometric, UndefinedAtPolesAndBeyondTheHyperbolicLimit) {
  // At the double nearest pi/2 the cosine is tiny but not zero, so tan is large.
  const double tan = TrigAt("tan", std::acos(0.0));
  EXPECT_NE(tan, NoValue);
  EXPECT_GT(std::fabs(tan), 1e15);
  EXPECT_EQ(TrigAt("tan", 0), 0);
  EXPECT_EQ(TrigAt("ctn", 0), NoValue);
  for (const char* name : {"sinh", "cosh", "tanh"}) {
    EXPECT_EQ(TrigAt(name, 38), NoValue) << name;
    EXPECT_EQ(TrigAt(name, -38), NoValue) << name;
  }
  EXPECT_NEAR(TrigAt("sinh", 37.9) / std::sinh(37.9), 1, 1e-13);
  EXPECT_NEAR(TrigAt("tanh", -37.9), -1, 1e-15);
}

TEST(EvalTrigonometric, SecondTermAndPowersTakePart) {
  // {1 + 2x^1 sin^2(x) + 3x^0 cos^1(2x + 1)}^1 at x = 0.7
  const document::FormBlock block =
      MakeBlock({0, 1, 2, 1, 0, 3, 2, 1}, {{1, 1}, {2, 1}, {1, 1}, {0, 1}, {1, 1}, {1, 1}, {1, 1}},
                "sin", "cos");
  const double x = 0.7;
  const double expected = 1 + 2 * x * std::pow(std::sin(x), 2) + 3 * std::cos(2 * x + 1);
  EXPECT_NEAR(eval::EvalTrigonometric(x, block), expected, 1e-12);
  EXPECT_EQ(eval::EvalTrigonometric(0, block), NoValue);  // the second term's x^0
  // sin^(1/2) of a negative sine is undefined.
  const document::FormBlock root = MakeBlock({0, 0, 1, 1, 0, 0, 1, 0}, {{1, 1}, {1, 2}});
  EXPECT_EQ(eval::EvalTrigonometric(4, root), NoValue);
  EXPECT_NEAR(eval::EvalTrigonometric(1, root), std::sqrt(std::sin(1.0)), 1e-14);
}

// {0 + 1 x^0 2.7182818^(1x + 0)}^1 = e^x, undefined at 0 through x^0.
const document::FormBlock ExpOfX = MakeBlock({2.7182818, 0, 1, 1, 0}, {{0, 1}});

TEST(EvalExponential, GivesBaseToTheInnerBinomialUpToTheLimit) {
  const double b0 = 2.7182818;
  for (double x : {-5.0, -0.5, 1.0, 10.0, 87.0}) {
    EXPECT_NEAR(eval::EvalExponential(x, ExpOfX) / std::pow(b0, x), 1, 1e-12) << x;
  }
  EXPECT_EQ(eval::EvalExponential(0, ExpOfX), NoValue);
  EXPECT_EQ(eval::EvalExponential(88, ExpOfX), NoValue);  // 88 log10 b0 passes 38
  EXPECT_EQ(eval::EvalExponential(-88, ExpOfX), 0);       // below 1E-38 it is 0
  // {5 + 2 x^1 2^(3x - 1)}^1 at x = 1: 5 + 2 * 4.
  const document::FormBlock block = MakeBlock({2, 5, 2, 3, -1}, {{1, 1}});
  EXPECT_NEAR(eval::EvalExponential(1, block), 13, 1e-12);
}

TEST(EvalExponential, ZeroBaseFollowsTheRulesOfTheRealExponent) {
  const document::FormBlock zeroBase = MakeBlock({0, 0, 1, 1, 0}, {{1, 1}});
  EXPECT_EQ(eval::EvalExponential(2, zeroBase), 0);          // 0^2
  EXPECT_EQ(eval::EvalExponential(0.3, zeroBase), NoValue);  // rounds to 0^0
  EXPECT_EQ(eval::EvalExponential(-2, zeroBase), NoValue);   // 0^-2
  // A negative base takes the sign rule of FractionPower: 0.5 rounds to 1, odd, so
  // 0.5 * (-8)^0.5 is -(0.5 * 8^0.5).
  EXPECT_NEAR(eval::EvalExponential(0.5, MakeBlock({-8, 0, 1, 1, 0}, {{1, 1}})),
              -0.5 * std::sqrt(8.0), 1e-12);
}

// {0 + 1 x^0 log10(1x + 0)}^1 = log10 x.
const document::FormBlock Log10OfX = MakeBlock({10, 0, 1, 1, 0}, {{0, 1}});

TEST(EvalLogarithmic, GivesLogarithmToTheBaseWherePositive) {
  for (double x : {0.001, 0.5, 2.0, 1000.0}) {
    EXPECT_NEAR(eval::EvalLogarithmic(x, Log10OfX), std::log10(x), 1e-14) << x;
  }
  for (double x : {0.0, -1.0, -1000.0}) EXPECT_EQ(eval::EvalLogarithmic(x, Log10OfX), NoValue);
  // {1 + 2 x^1 log2(4x - 4)}^1: undefined where 4x - 4 <= 0, 1 + 2 * 3 * 3 at x = 3.
  const document::FormBlock block = MakeBlock({2, 1, 2, 4, -4}, {{1, 1}});
  EXPECT_EQ(eval::EvalLogarithmic(1, block), NoValue);
  EXPECT_NEAR(eval::EvalLogarithmic(3, block), 1 + 2 * 3 * 3, 1e-12);
}

TEST(EvalLogarithmic, BaseWithoutALogarithmGivesNoValue) {
  for (double b0 : {1.0, 0.0, -10.0}) {
    EXPECT_EQ(eval::EvalLogarithmic(5, MakeBlock({b0, 0, 1, 1, 0}, {{0, 1}})), NoValue) << b0;
  }
}

}  // namespace
