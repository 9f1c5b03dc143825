/*
 * Checks the numeric helpers behind function evaluation: powers, logarithms and hyperbolic
 * functions with their limits and error texts, then the geometry that takes points between polar,
 * elliptic and world coordinates. BtoP and Log10 return a value together with an error text, and
 * NoValue marks a refused argument. Some results are compared exactly, others within a tolerance
 * suited to their size. RotatePoint is also checked against PolarOfPoint, so the two must keep the
 * same angle and distance rules.
 */
#include "eval/numeric.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "document/real48.h"
#include "eval/limits.h"

namespace {

using document::NoValue;
using eval::Pi;

// The comparison is exact, so a constant kept as a plain double fails wherever rounding to Real48
// changes its low bits. The whole number 38 is the same in both.
TEST(NumericConstants, EachIsTheReal48OfItsLiteral) {
  struct Case {
    double constant;
    double literal;
  };
  const Case cases[] = {{Pi, 3.1415926536},
                        {eval::ZeroBaseLimit, 1.0E-37},
                        {eval::ZeroExponentLimit, 1.0E-35},
                        {eval::ExponentLimit, 38},
                        {eval::VerticalLimit, 1.0E-5}};
  for (const Case& c : cases) EXPECT_EQ(c.constant, document::ToReal48(c.literal)) << c.literal;
}

TEST(BtoP, GivesPowersOfANonNegativeBase) {
  ASSERT_EQ(std::log(10.0), std::numbers::ln10);  // BtoP and Log10 use the constant for ln 10
  EXPECT_NEAR(eval::BtoP(10, 2).Value, 100, 1e-12);
  // A zero base takes precedence over the exponent: 0 to the -1 and 0 to the 0 both give 0, while
  // 2 to the 0 gives 1.
  EXPECT_EQ(eval::BtoP(0, -1).Value, 0);
  EXPECT_EQ(eval::BtoP(0, 0).Value, 0);
  EXPECT_EQ(eval::BtoP(2, 0).Value, 1);
  // The quotient is compared because neighbouring doubles near 1e38 lie far more than 1e-12 apart.
  EXPECT_NEAR(eval::BtoP(10, 38).Value / 1e38, 1, 1e-12);
}

TEST(Log10, GivesDecimalLogarithmOfAPositiveValue) {
  EXPECT_NEAR(eval::Log10(1000).Value, 3, 1e-15);
  EXPECT_EQ(eval::Log10(1).Value, 0);
  // Exactly 1 needs log(10.0) and the ln 10 constant to be the same double, as the BtoP test
  // asserts.
  EXPECT_EQ(eval::Log10(10).Value, 1);
  EXPECT_NEAR(eval::Log10(1e-38).Value, -38, 1e-13);
}

TEST(NumericErrors, NegativeBaseGivesNoValueAndItsLine) {
  // The square of -2 would be 4, but the sign of the base alone decides, so a whole exponent does
  // not help.
  const eval::Numeric result = eval::BtoP(-2, 2);
  EXPECT_EQ(result.Value, NoValue);
  EXPECT_EQ(result.Error, "A base value < 0 was passed to function, BtoP.");
  EXPECT_EQ(eval::BtoP(-1, 1).Value, NoValue);
}

TEST(NumericErrors, NonPositiveLogarithmArgumentGivesNoValueAndItsLine) {
  // -0.0 compares equal to 0 and is therefore refused like it.
  for (double v : {0.0, -0.0, -5.0, -1.0}) {
    const eval::Numeric result = eval::Log10(v);
    EXPECT_EQ(result.Value, NoValue) << v;
    EXPECT_EQ(result.Error, "A value < or = to 0 was passed to function, Log10.") << v;
  }
}

TEST(NumericErrors, ValidArgumentsGiveNoError) {
  EXPECT_TRUE(eval::BtoP(0, 5).Error.empty());
  EXPECT_TRUE(eval::BtoP(3, -2).Error.empty());
  EXPECT_TRUE(eval::Log10(1e-30).Error.empty());
}

TEST(Hyperbolic, ArgumentIsHeldAtTheLimitOf38) {
  const double sinh38 = (std::exp(38.0) - std::exp(-38.0)) / 2;
  EXPECT_NEAR(sinh38, 1.5928e16, 0.0001e16);
  struct Case {
    double u;
    double sinh;
    double cosh;
  };
  const Case cases[] = {
      {0, 0, 1},
      {38, sinh38, sinh38},  // e^-38 is far below the last digit of e^38 / 2
      {40, sinh38, sinh38},
      {-40, -sinh38, sinh38},
      {-38, -sinh38, sinh38},
      {1e30, sinh38, sinh38},
  };
  // Arguments of 40 and 1e30 are cut to 38 and -40 to -38, so Sinh keeps the sign and Cosh gives
  // the same value on both sides.
  for (const Case& c : cases) {
    EXPECT_EQ(eval::Sinh(c.u), c.sinh) << c.u;
    EXPECT_EQ(eval::Cosh(c.u), c.cosh) << c.u;
  }
  EXPECT_NEAR(eval::Sinh(1), std::sinh(1.0), 1e-15);
  EXPECT_NEAR(eval::Cosh(-2), std::cosh(2.0), 1e-14);
  EXPECT_LT(eval::Sinh(37.9), sinh38);
  // Just inside the limit nothing is cut: e^-0.1 is about 0.905, and 0.905 times 1.593e16 gives
  // about 1.44e16.
  EXPECT_NEAR(eval::Sinh(37.9) / 1.44e16, 1, 0.01);
}

TEST(PolarOfPoint, GivesAngleInEachQuadrantAndDistance) {
  struct Case {
    double x2, y2, angle, distance;
  };
  // The angle is atan(dy/dx), less Pi when dx < 0 and dy >= 0, plus Pi when both are negative. It
  // is not reduced to the usual range: (-1, 1) gives -5/4 Pi rather than 3/4 Pi, and (-2, 0) gives
  // -Pi.
  const Case cases[] = {
      {1, 1, Pi / 4, std::sqrt(2.0)},
      {-1, 1, -Pi / 4 - Pi, std::sqrt(2.0)},
      {-1, -1, Pi / 4 + Pi, std::sqrt(2.0)},
      {1, -1, -Pi / 4, std::sqrt(2.0)},
      {0.000001, -2, Pi / 2 * 3, 2},  // |dx| within 1.0E-5 counts as vertical
      {-0.000001, 3, Pi / 2, 3},
      {0, 0, Pi / 2, 0},
      {-2, 0, -Pi, 2},
  };
  for (const Case& c : cases) {
    const eval::PolarPoint p = eval::PolarOfPoint({0, 0}, {c.x2, c.y2});
    EXPECT_NEAR(p.Angle, c.angle, 1e-9) << c.x2 << "," << c.y2;
    EXPECT_NEAR(p.Distance, c.distance, 1e-12) << c.x2 << "," << c.y2;
  }
  const eval::PolarPoint p = eval::PolarOfPoint({2, 3}, {5, 7});  // measured from the centre
  EXPECT_NEAR(p.Distance, 5, 1e-12);
  EXPECT_NEAR(p.Angle, std::atan2(4.0, 3.0), 1e-12);
}

TEST(RotatePoint, TurnsCounterClockwiseInDegreesAboutTheCentre) {
  struct Case {
    double degrees, px, py, cx, cy, x, y;
  };
  // The fourth case has the offset (0, 1) from the centre (1, 1); turned by -90 degrees it becomes
  // (1, 0), so the point lands on (2, 1).
  const Case cases[] = {
      {90, 1, 0, 0, 0, 0, 1},  {0, 3.5, -2, 1, 1, 3.5, -2}, {180, 2, 1, 1, 1, 0, 1},
      {-90, 1, 2, 1, 1, 2, 1}, {90, -1, 1, 0, 0, -1, -1},
  };
  for (const Case& c : cases) {
    const eval::WorldPoint p = eval::RotatePoint(c.degrees, {c.px, c.py}, {c.cx, c.cy});
    EXPECT_NEAR(p.x, c.x, 1e-9) << c.degrees << " " << c.px << "," << c.py;
    EXPECT_NEAR(p.y, c.y, 1e-9) << c.degrees << " " << c.px << "," << c.py;
  }
}

// Without a turn the point still makes the round trip through its polar coordinates, whose
// last bits the pixels depend on: the result must be that trip's to the bit, wherever the
// point lies about the centre.
TEST(RotatePoint, WithoutATurnGivesThePolarRoundTripToTheBit) {
  std::mt19937 random(5);
  const auto real = [&random](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  // Comparing the bits tells -0.0 from 0.0, which == would treat as equal.
  const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
  for (int i = 0; i < 200000; ++i) {
    // Offsets run from below 1e-8 up to 1e6, so they fall on both sides of VerticalLimit.
    const double scale = std::pow(10.0, real(-8, 6));
    const eval::WorldPoint centre{i % 3 == 0 ? 0 : real(-100, 100), i % 5 == 0 ? 0 : real(-50, 50)};
    eval::WorldPoint p{centre.x + scale * real(-1, 1), centre.y + scale * real(-1, 1)};
    if (i % 7 == 0) p.y = i % 14 == 0 ? centre.y : -0.0;  // on the centre's horizontal, or -0
    // Every eleventh point lies 0.5 to 2 limits left or right of the centre, around the switch to
    // the vertical case.
    if (i % 11 == 0) p.x = centre.x + (i % 22 == 0 ? 1 : -1) * eval::VerticalLimit * real(0.5, 2);
    // The sign of the zero can matter: an angle of -0.0 plus 0.0 is 0.0, but plus -0.0 it stays
    // -0.0.
    for (const double degrees : {0.0, -0.0}) {
      const double turn = degrees / 180 * Pi;
      const eval::PolarPoint polar = eval::PolarOfPoint(centre, p);
      // The order of operations is part of the expectation, since regrouping the sums or products
      // can change the last bits.
      const eval::WorldPoint expected{std::cos(polar.Angle + turn) * polar.Distance + centre.x,
                                      std::sin(polar.Angle + turn) * polar.Distance + centre.y};
      const eval::WorldPoint turned = eval::RotatePoint(degrees, p, centre);
      ASSERT_EQ(bits(turned.x), bits(expected.x)) << p.x << "," << p.y << " about " << centre.x;
      ASSERT_EQ(bits(turned.y), bits(expected.y)) << p.x << "," << p.y << " about " << centre.x;
    }
  }
}

TEST(PolarToRect, OffsetsFromTheCentre) {
  const eval::WorldPoint p = eval::PolarToRect(Pi / 2, 2, {10, 20});
  // Pi is rounded to about eleven digits, so the cosine of Pi / 2 is not quite 0 and x is off by
  // about 1e-11; the sine hardly notices, hence the tighter bound on y.
  EXPECT_NEAR(p.x, 10, 1e-9);
  EXPECT_NEAR(p.y, 22, 1e-12);
}

TEST(EllipticPoint, UsesHalfTheFociDistance) {
  for (double nu : {0.0, 0.7, 2.0, -3.0}) {
    const eval::WorldPoint p = eval::EllipticPoint(2, 0, nu);  // mu = 0: between the foci
    EXPECT_NEAR(p.x, std::cos(nu), 1e-15) << nu;
    // sinh(0) is 0, so y vanishes exactly for these values of nu.
    EXPECT_EQ(p.y, 0) << nu;
  }
  const eval::WorldPoint p = eval::EllipticPoint(4, 1, Pi / 4);
  EXPECT_NEAR(p.x, 2 * std::cosh(1.0) * std::cos(Pi / 4), 1e-12);
  EXPECT_NEAR(p.y, 2 * std::sinh(1.0) * std::sin(Pi / 4), 1e-12);
  // EllipticToRect takes the half distance itself: 2 here gives the same x as a foci distance of 4
  // above.
  EXPECT_NEAR(eval::EllipticToRect(2, 1, Pi / 4).x, 2 * std::cosh(1.0) * std::cos(Pi / 4), 1e-12);
}

TEST(Between, IncludesBothBoundsInEitherOrder) {
  struct Case {
    double a, v, b;
    bool expected;
  };
  // The value under test is the middle argument, and the bounds may come in descending order, as
  // in 5, 3, 1.
  const Case cases[] = {
      {5, 5, 1, true},    {1, 5, 5, true},  {1, 3, 5, true}, {5, 3, 1, true},
      {1, 0.5, 5, false}, {5, 6, 1, false}, {2, 2, 2, true}, {-1, 0, 1, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(eval::Between(c.a, c.v, c.b), c.expected) << c.a << " " << c.v << " " << c.b;
}

}  // namespace
