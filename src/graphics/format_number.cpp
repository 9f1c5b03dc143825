#include "graphics/format_number.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "document/real48.h"

namespace graphics {

namespace {

constexpr std::size_t MaxLength = 10;

// Every double is a whole multiple of 2^-1074, so 1074 decimals write it exactly; the widest
// integer part has 309 digits.
constexpr int ExactDecimals = 1074;
constexpr std::size_t ExactTextSize = 1 + 309 + 1 + ExactDecimals;

int DecimalsFor(double v) {
  if (v == 0) return 2;
  return std::fabs(v) < 0.1 ? 4 : 3;
}

// The fixed-point text of |v| with `decimals` digits, rounded from its exact decimal expansion
// with a digit 5 or more at the next place rounding up in magnitude.
std::string FixedPoint(double magnitude, int decimals) {
  // printf's %f writes the exact decimal expansion of a double when asked for enough digits.
  std::array<char, ExactTextSize + 1> exact;
  const int written = std::snprintf(exact.data(), exact.size(), "%.*f", ExactDecimals, magnitude);
  const std::string_view text(exact.data(), static_cast<std::size_t>(written));
  const std::size_t point = text.find('.');

  // The whole part and the kept decimals as one row of digits, with a spare leading digit for
  // a carry out of the top.
  std::string digits = "0";
  digits.append(text.substr(0, point));
  digits.append(text.substr(point + 1, static_cast<std::size_t>(decimals)));
  if (text[point + 1 + static_cast<std::size_t>(decimals)] >= '5') {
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
