#include "graphics/format_number.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <string_view>

#include "document/real48.h"

namespace {

struct Case {
  double value;
  const char* text;
};

void ExpectTexts(const Case* begin, const Case* end) {
  for (const Case* c = begin; c != end; ++c) {
    EXPECT_EQ(graphics::FormatNumber(c->value), c->text) << "value " << c->value;
  }
}

TEST(FormatNumber, DecimalsBySizeThenTrailingZerosRemoved) {
  const Case cases[] = {
      {0, "0"},
      {2.5, "2.5"},
      {-3, "-3"},
      {100, "100"},
      {1.2346, "1.235"},
      {0.123456, "0.123"},
      {0.05, "0.05"},
      {0.0001234, "0.0001"},
      {0.099996, "0.1"},
      {0.00004, "0"},
      {-0.00004, "-0"},  // the sign of a negative value that rounds to zero stays
      {document::NoValue, "999.999"},
      {0.1, "0.1"},
      {-0.1, "-0.1"},
      {9.9996, "10"},
      {-9.999, "-9.999"},
      {10.01, "10.01"},
      {2.7182818, "2.718"},
      {1000000, "1000000"},
  };
  ExpectTexts(std::begin(cases), std::end(cases));
}

// A digit 5 or more at the next place rounds up in magnitude, judged on the exact binary value
// of the Real48: 0.0625 and 1.0625 are exact, so they round up rather than to even; the Real48
// of 0.00025, 2.0005 and 0.00005 lies just below the literal, that of 0.00015 and 1.0005 just
// above it (the doubles of 0.00025 and 0.00005 lie above theirs).
TEST(FormatNumber, RoundsTheExactBinaryValueOfItsReal48HalfUp) {
  const Case cases[] = {
      {1.0625, "1.063"},   {-1.0625, "-1.063"}, {0.03125, "0.0313"}, {0.00025, "0.0002"},
      {0.00015, "0.0002"}, {2.0005, "2"},       {1.0005, "1.001"},   {-0.00005, "-0"},
      {0.0999951, "0.1"},  {0.09999, "0.1"},    {0.0999, "0.0999"},  {999.9996, "1000"},
      {0.00004999, "0"},
  };
  ExpectTexts(std::begin(cases), std::end(cases));
  ASSERT_LT(document::ToReal48(0.00025), 0.00025);
  ASSERT_LT(document::ToReal48(0.00005), 0.00005);
  ASSERT_GT(document::ToReal48(0.00015), 0.00015);
}

TEST(FormatNumber, CutsAtTenCharactersBeforeTrailingZerosGo) {
  const Case cases[] = {
      {1234567.125, "1234567.12"},      // seven integer digits keep two decimals
      {1234567.004, "1234567"},         // the kept decimals are zeros and go
      {-123456.789, "-123456.78"},      // the sign counts
      {123456789.5, "123456789"},       // cut just after the point: the point goes
      {1234567890123.0, "1234567890"},  // no point left: zeros of the whole part stay
      {10000000000.0, "1000000000"},   {-9999999999.9, "-999999999"},
  };
  ExpectTexts(std::begin(cases), std::end(cases));
}

TEST(FormatNumber, ValueIsTakenAsItsReal48) {
  const Case cases[] = {
      {-0.0, "0"},            // a Real48 zero has no sign
      {1e300, "1701411834"},  // beyond the largest Real48
      {std::numeric_limits<double>::quiet_NaN(), "0"},
      {1e-300, "0"},
  };
  ExpectTexts(std::begin(cases), std::end(cases));
}

TEST(FormatNumber, TextReadsBackAsTheValueToItsDecimals) {
  for (double v : {3.14159, -0.0123, 9876.54321, -0.5, 0.1, 42.0}) {
    const std::string text = graphics::FormatNumber(v);
    const double decimals = std::fabs(v) < 0.1 ? 4 : 3;
    EXPECT_LE(std::fabs(std::stod(text) - v), 0.5 * std::pow(10, -decimals) + 1e-12) << text;
  }
}

// The rule written the slow way: the value's whole decimal expansion (1074 decimals hold any
// double exactly), rounded half up at the kept decimals, cut to ten characters, zeros dropped.
std::string FromExactExpansion(double value) {
  const double v = document::ToReal48(value);
  const int decimals = v == 0 ? 2 : (std::fabs(v) < 0.1 ? 4 : 3);
  std::array<char, 1 + 309 + 1 + 1074 + 1> exact;
  const int written = std::snprintf(exact.data(), exact.size(), "%.1074f", std::fabs(v));
  const std::string_view text(exact.data(), static_cast<std::size_t>(written));
  const std::size_t point = text.find('.');
  std::string digits = "0" + std::string(text.substr(0, point)) +
                       std::string(text.substr(point + 1, static_cast<std::size_t>(decimals)));
  if (text[point + 1 + static_cast<std::size_t>(decimals)] >= '5') {
    std::size_t i = digits.size();
    while (digits[--i] == '9') digits[i] = '0';
    ++digits[i];
  }
  const std::size_t wholeEnd = digits.size() - static_cast<std::size_t>(decimals);
  std::size_t wholeStart = digits.find_first_not_of('0');
  if (wholeStart > wholeEnd - 1) wholeStart = wholeEnd - 1;
  std::string out = (std::signbit(v) ? "-" : "") +
                    digits.substr(wholeStart, wholeEnd - wholeStart) + "." +
                    digits.substr(wholeEnd);
  if (out.size() > 10) out.resize(10);
  if (out.find('.') == std::string::npos) return out;
  while (out.back() == '0') out.pop_back();
  if (out.back() == '.') out.pop_back();
  return out;
}

TEST(FormatNumber, AgreesWithTheWholeDecimalExpansionAtEveryMagnitude) {
  std::mt19937_64 random(20261222);
  std::uniform_real_distribution<double> mantissa(-10, 10);
  std::uniform_int_distribution<int> exponent(-40, 40);
  for (int i = 0; i < 5000; ++i) {
    const double value = mantissa(random) * std::pow(10.0, exponent(random));
    ASSERT_EQ(graphics::FormatNumber(value), FromExactExpansion(value)) << value;
  }
  for (const double value : {0.00005, 0.099995, 0.0999949999, 9999999.9995, 1e-30, 5e-5, 0.12345,
                             1.7e38, 4503599627370497.0}) {
    EXPECT_EQ(graphics::FormatNumber(value), FromExactExpansion(value)) << value;
  }
}

TEST(NormaliseEntry, PutsAZeroBeforeALeadingPoint) {
  struct Case {
    const char* before;
    const char* after;
  };
  for (const Case& c : {Case{".", "0."}, Case{"+.", "0."}, Case{"-.", "-0."}, Case{"-0.5", "-0.5"},
                        Case{"", ""}, Case{"5.", "5."}}) {
    std::string entry = c.before;
    graphics::NormaliseEntry(entry);
    EXPECT_EQ(entry, c.after) << c.before;
  }
}

}  // namespace
