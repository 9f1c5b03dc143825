/*
 * Draws 100000 numbers from a seeded generator and checks their range, their even spread and that
 * the seed fixes the sequence.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Random, UniformInUnitIntervalAndRepeatableBySeed) {
  Random random(0);
  Random same(0);
  Random other(1);
  int buckets[10] = {};
  int equalToOther = 0;
  constexpr int Count = 100000;
  for (int i = 0; i < Count; ++i) {
    const double v = random.Next();
    ASSERT_GE(v, 0.0);
    ASSERT_LT(v, 1.0);
    EXPECT_EQ(v, same.Next());
    if (v == other.Next()) ++equalToOther;
    ++buckets[static_cast<int>(v * 10)];
  }
  EXPECT_EQ(equalToOther, 0);
  // Each tenth of the interval should get 10000 draws, give or take 1000.
  for (const int n : buckets) EXPECT_NEAR(n, Count / 10, Count / 100);
}

}  // namespace
}  // namespace platform
