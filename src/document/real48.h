// Real48: the 6-byte real of the function-set and calibration files.
// Byte 0 is the exponent biased by 129 (0 means zero, whatever the other bytes hold); bytes 1
// to 4 are the low 32 bits of the 39-bit fraction, byte 1 lowest; byte 5 holds the high 7 bits
// of the fraction and the sign in bit 7. Value = (-1)^s * 2^(e - 129) * (1 + f / 2^39).
// In memory a Real48 is a double holding exactly that value: decoding is exact, encoding
// rounds to the nearest Real48 (ties to even). Magnitudes beyond the largest Real48 (about
// 1.7e38) encode as the largest one with their sign; magnitudes below half the smallest
// (about 2.9e-39) encode as zero; NaN encodes as zero.
#pragma once

#include <array>
#include <cstdint>

namespace document {

using Real48Bytes = std::array<std::uint8_t, 6>;

Real48Bytes EncodeReal48(double value);
double DecodeReal48(const std::uint8_t* bytes);  // reads six bytes
inline double DecodeReal48(const Real48Bytes& bytes) {
  return DecodeReal48(bytes.data());
}

// The Real48 nearest to `value`, as a double.
double ToReal48(double value);

// The largest finite Real48, (2 - 2^-39) * 2^126.
constexpr double Real48Max =
    (2.0 - 1.0 / 549755813888.0) * 85070591730234615865843651857942052864.0;

// The sentinel of an undefined value: the Real48 nearest to 999.999 (bytes 8A B2 9D EF FF 79).
// Every test for it is an exact equality test.
constexpr double NoValue = 999.99899999983608722686767578125;

}  // namespace document
