/*
 * Checks RoundToInt against a plain reference built on std::round. The values are hand-picked
 * edges and 20000 rounds of random ones, each tried with both signs.
 */
#include "platform/rounding.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace platform {
namespace {

// The rounding of every real-to-pixel step: std::round's halves away from zero, saturated to
// the int range, NaN as 0.
int Reference(double v) {
  // NaN has to be caught first: it fails both comparisons below and would reach the cast, which is
  // undefined for it.
  if (std::isnan(v)) return 0;
  const double r = std::round(v);
  // The limits come before the cast, which is undefined outside the int range: 2147483647.5 rounds
  // to 2147483648 and gives INT_MAX.
  if (r >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (r <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(r);
}

TEST(RoundToInt, IsStdRoundSaturatedAtEveryKindOfReal) {
  std::vector<double> values = {0.0,
                                -0.0,
                                0.5,
                                1.5,
                                2.5,
                                0.49999999999999994,
                                0.5000000000000001,
                                1e-300,
                                4503599627370495.5,  // 2^52 - 1/2
                                4503599627370497.0,
                                1e15 + 0.5,
                                2147483646.5,
                                2147483647.0,
                                2147483647.5,
                                2147483648.0,
                                -2147483647.5,
                                -2147483648.0,
                                -2147483648.5,
                                1e300,
                                std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN()};
  std::mt19937 random(7);
  for (int i = 0; i < 20000; ++i) {
    // Halves are where rounding turns: 2.5 must give 3, while the next double towards zero must
    // give 2.
    const double half = std::uniform_int_distribution<int>(-700, 700)(random) + 0.5;
    values.push_back(half);
    values.push_back(std::nextafter(half, 0.0));
    values.push_back(std::uniform_real_distribution<double>(-1e3, 1e3)(random));
    // Scales by up to 2^40, so some values lie past the int range and others close to zero.
    values.push_back(std::ldexp(std::uniform_real_distribution<double>(-1, 1)(random),
                                std::uniform_int_distribution<int>(-40, 40)(random)));
  }
  // The count is taken before the loop, which appends to the same vector and would otherwise chase
  // its own end.
  const std::size_t count = values.size();
  for (std::size_t i = 0; i < count; ++i) values.push_back(-values[i]);
  for (const double v : values) EXPECT_EQ(RoundToInt(v), Reference(v)) << v;
}

}  // namespace
}  // namespace platform
