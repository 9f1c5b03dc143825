#include "graphics/format_number.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "document/real48.h"

namespace graphics {

namespace {

constexpr std::size_t MaxLength = 10;

// A double is a whole number over a power of two; the fraction's numerator is kept in 128 bits
// so that multiplying it by ten stays exact.
__extension__ using Wide = unsigned __int128;
constexpr int MantissaBits = 53;
// Past this shift the numerator times ten would not fit; such a value is below 2^-71, so its
// first five decimals are zeros.
constexpr int WidestShift = 124;

int DecimalsFor(double v) {
  if (v == 0) return 2;
  return std::fabs(v) < 0.1 ? 4 : 3;
}

// The decimal digits of `magnitude`: the whole part, and the first `count` decimals cut off (not
// rounded), both exact.
struct ExactDigits {
  std::string whole;
  std::string decimals;
};

ExactDigits CutDigits(double magnitude, int count) {
  int exponent = 0;
  const double fraction = std::frexp(magnitude, &exponent);
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, MantissaBits));
  const int shift = MantissaBits - exponent;  // magnitude = mantissa / 2^shift
  ExactDigits digits;
  if (shift <= 0) {
    // A whole number of 2^53 or more: printf writes whole numbers exactly.
    std::array<char, 320> text;
    const int written = std::snprintf(text.data(), text.size(), "%.0f", magnitude);
    digits.whole.assign(text.data(), static_cast<std::size_t>(written));
    digits.decimals.assign(static_cast<std::size_t>(count), '0');
    return digits;
  }
  digits.whole = std::to_string(shift >= 64 ? 0 : mantissa >> shift);
  if (shift > WidestShift) {
    digits.decimals.assign(static_cast<std::size_t>(count), '0');
    return digits;
  }
  const Wide mask = (Wide{1} << shift) - 1;
  Wide rest = mantissa & mask;
  for (int i = 0; i < count; ++i) {
    rest *= 10;
    digits.decimals += static_cast<char>('0' + static_cast<int>(rest >> shift));
    rest &= mask;
  }
  return digits;
}

// The fixed-point text of |v| with `decimals` digits, rounded from its exact decimal expansion
// with a digit 5 or more at the next place rounding up in magnitude.
std::string FixedPoint(double magnitude, int decimals) {
  const ExactDigits exact = CutDigits(magnitude, decimals + 1);

  // The whole part and the kept decimals as one row of digits, with a spare leading digit for
  // a carry out of the top.
  std::string digits = "0";
  digits.append(exact.whole);
  digits.append(exact.decimals, 0, static_cast<std::size_t>(decimals));
  if (exact.decimals.back() >= '5') {
    std::size_t i = digits.size();
    while (digits[--i] == '9') digits[i] = '0';
    ++digits[i];
  }

  const std::size_t wholeEnd = digits.size() - static_cast<std::size_t>(decimals);
  const std::size_t firstNonZero = digits.find_first_not_of('0');
  const std::size_t wholeStart = firstNonZero < wholeEnd - 1 ? firstNonZero : wholeEnd - 1;
  return digits.substr(wholeStart, wholeEnd - wholeStart) + "." + digits.substr(wholeEnd);
}

// Trailing zeros go, and the point too once no decimal is left; a point in the middle stays.
void RemoveTrailingZeros(std::string& text) {
  if (text.find('.') == std::string::npos) return;
  while (!text.empty()) {
    const char c = text.back();
    if (c != '0' && c != '.') return;
    text.pop_back();
    if (c == '.') return;
  }
}

}  // namespace

// The value shown is the Real48 the program stores: a double is first rounded to the nearest
// one, so a zero has no sign and shows as "0".
std::string FormatNumber(double value) {
  const double v = document::ToReal48(value);
  std::string text = std::signbit(v) ? "-" : "";
  text += FixedPoint(std::fabs(v), DecimalsFor(v));
  if (text.size() > MaxLength) text.resize(MaxLength);
  RemoveTrailingZeros(text);
  return text;
}

bool HasDecimalShape(std::string_view text) {
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t digitsStart = i;
  while (i < text.size() && isDigit(text[i])) ++i;
  if (i == digitsStart) return false;
  if (i == text.size()) return true;
  if (text[i] != '.') return false;
  const std::size_t fractionStart = ++i;
  while (i < text.size() && isDigit(text[i])) ++i;
  return i > fractionStart && i == text.size();
}

// The program never sets a locale, so strtod reads '.' as the decimal point.
double DecimalValue(std::string_view text) {
  const std::string copy(text);
  return std::strtod(copy.c_str(), nullptr);
}

void NormaliseEntry(std::string& entry) {
  if (entry == "." || entry == "+.") entry = "0.";
  if (entry == "-.") entry = "-0.";
}

}  // namespace graphics
