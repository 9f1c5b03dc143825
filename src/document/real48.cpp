#include "document/real48.h"

#include <cmath>

namespace document {

namespace {

constexpr int ExponentBias = 129;
constexpr std::uint64_t FractionBits = 39;
constexpr std::uint64_t FractionOne = std::uint64_t{1} << FractionBits;

}  // namespace

Real48Bytes EncodeReal48(double value) {
  Real48Bytes bytes{};
  if (std::isnan(value) || value == 0.0) return bytes;
  const bool negative = std::signbit(value);
  double magnitude = std::fabs(value);
  if (magnitude > Real48Max) magnitude = Real48Max;

  // magnitude = m * 2^exp with m in [0.5, 1); the Real48 mantissa is 2m in [1, 2).
  int exp = 0;
  const double m = std::frexp(magnitude, &exp);
  int e = exp - 1 + ExponentBias;
  // 40 significant bits: 1 hidden + 39 fraction. For the smallest exponents the value still
  // has all 40 bits, because Real48 has no denormals; below e = 1 it rounds to 0 or 2^-128.
  double scaled = std::ldexp(m, 40);        // in [2^39, 2^40), exact
  double rounded = std::nearbyint(scaled);  // ties to even in the default rounding mode
  std::uint64_t mantissa = static_cast<std::uint64_t>(rounded);
  if (mantissa == (std::uint64_t{1} << 40)) {  // rounding carried into a new bit
    mantissa >>= 1;
    ++e;
  }
  if (e < 1) {
    // Below the smallest normal exponent: round to zero or to the smallest non-zero value.
    const double smallest = std::ldexp(1.0, 1 - ExponentBias);
    if (magnitude <= smallest / 2) return Real48Bytes{};  // a tie goes to the even zero
    e = 1;
    mantissa = FractionOne;
  }
  if (e > 255) {  // cannot happen after the clamp above, kept as a guard for the byte range
    e = 255;
    mantissa = (std::uint64_t{1} << 40) - 1;
  }
  const std::uint64_t fraction = mantissa - FractionOne;
  bytes[0] = static_cast<std::uint8_t>(e);
  for (int i = 0; i < 4; ++i) bytes[1 + i] = static_cast<std::uint8_t>(fraction >> (8 * i));
  bytes[5] = static_cast<std::uint8_t>(((fraction >> 32) & 0x7F) | (negative ? 0x80 : 0));
  return bytes;
}

double DecodeReal48(const std::uint8_t* bytes) {
  const int e = bytes[0];
  if (e == 0) return 0.0;
  std::uint64_t fraction = bytes[5] & 0x7F;
  for (int i = 4; i >= 1; --i) fraction = (fraction << 8) | bytes[i];
  const double magnitude = std::ldexp(static_cast<double>(FractionOne + fraction),
                                      e - ExponentBias - static_cast<int>(FractionBits));
  return (bytes[5] & 0x80) ? -magnitude : magnitude;
}

double ToReal48(double value) {
  return DecodeReal48(EncodeReal48(value));
}

}  // namespace document
