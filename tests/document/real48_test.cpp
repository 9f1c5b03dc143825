/*
 * Checks the conversion between double and the six-byte Real48: known byte patterns, exact round
 * trips, rounding, and what happens outside the range. The first byte is the exponent with 129 for
 * 2^0, the top bit of the last byte is the sign, and the other 39 bits are the fraction after an
 * implied 1. So 10 = 1.25 * 2^3 has the exponent byte 0x84 and the top byte 0x20.
 */
#include "document/real48.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace document {
namespace {

struct Real48Case {
  double value;
  Real48Bytes bytes;
};

TEST(Real48, EncodesAndDecodesTheKnownValues) {
  const Real48Case cases[] = {
      {1.0, {0x81, 0, 0, 0, 0, 0}},
      {2.0, {0x82, 0, 0, 0, 0, 0}},
      {10.0, {0x84, 0, 0, 0, 0, 0x20}},
      {-9.999, {0x84, 0x8B, 0x6C, 0xE7, 0xFB, 0x9F}},
      {9.999, {0x84, 0x8B, 0x6C, 0xE7, 0xFB, 0x1F}},
      {999.999, {0x8A, 0xB2, 0x9D, 0xEF, 0xFF, 0x79}},
      {0.0, {0, 0, 0, 0, 0, 0}},
  };
  for (const Real48Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(EncodeReal48(c.value), c.bytes);
    EXPECT_EQ(DecodeReal48(c.bytes), ToReal48(c.value));
  }
}

// Code can compare a decoded value with NoValue by == only while both are the same rounded number.
TEST(Real48, NoValueIsTheNearestRealToNineNineNine) {
  EXPECT_EQ(ToReal48(999.999), NoValue);
  EXPECT_EQ(DecodeReal48(Real48Bytes{0x8A, 0xB2, 0x9D, 0xEF, 0xFF, 0x79}), NoValue);
}

TEST(Real48, ZeroExponentReadsAsZeroWhateverTheOtherBytes) {
  EXPECT_EQ(DecodeReal48(Real48Bytes{0, 0xFF, 0x12, 0x34, 0x56, 0xFF}), 0.0);
  EXPECT_EQ(EncodeReal48(-0.0), (Real48Bytes{0, 0, 0, 0, 0, 0}));
}

TEST(Real48, RoundTripsEveryExponentExactly) {
  std::mt19937_64 random(48);
  for (int e = 1; e <= 255; ++e) {
    for (int k = 0; k < 20; ++k) {
      Real48Bytes bytes{};
      bytes[0] = static_cast<std::uint8_t>(e);
      for (int i = 1; i < 6; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(random());
      // A double has 52 fraction bits, so the 39 stored here fit without rounding.
      const double value = DecodeReal48(bytes);
      ASSERT_EQ(EncodeReal48(value), bytes) << "exponent " << e;
    }
  }
}

TEST(Real48, RoundsToNearestOnTheWayIn) {
  const double one = 1.0;
  const double step = std::ldexp(1.0, -39);  // one unit in the last place at 1.0
  EXPECT_EQ(ToReal48(one + step * 0.49), one);
  EXPECT_EQ(ToReal48(one + step * 0.51), one + step);
  EXPECT_EQ(ToReal48(one + step * 0.5), one);             // tie to even
  EXPECT_EQ(ToReal48(one + step * 1.5), one + 2 * step);  // tie to even
  // The last Real48 below 2.0 is 2.0 - step, so 2.0 is nearer.
  EXPECT_EQ(ToReal48(2.0 - step / 4), 2.0);               // carries into the exponent
}

TEST(Real48, OutOfRangeMagnitudesSaturateOrVanish) {
  EXPECT_EQ(ToReal48(1e300), Real48Max);
  EXPECT_EQ(ToReal48(-1e300), -Real48Max);
  EXPECT_EQ(ToReal48(1e-300), 0.0);
  EXPECT_EQ(ToReal48(std::nan("")), 0.0);
  EXPECT_EQ(ToReal48(std::ldexp(1.0, -128)), std::ldexp(1.0, -128));  // the smallest
  // This is 0.75 of the smallest magnitude, so it rounds up instead of vanishing.
  EXPECT_EQ(ToReal48(std::ldexp(1.0, -129) * 1.5), std::ldexp(1.0, -128));
}

}  // namespace
}  // namespace document
