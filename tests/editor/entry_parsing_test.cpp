/*
 * Tests the text rules beneath the editor, with no screen or function set: parsing numbers and
 * fractions, reducing a fraction, recognising trigonometric names and filtering typed characters.
 * Typing is looser than parsing, so an entry may hold only permitted characters and still be
 * refused when it is read.
 */
#include "editor/entry_parsing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>
#include <vector>

namespace editor {
namespace {

// A refused text gives the value 0, the same as an accepted "0", so callers must look at Accepted
// first. The bounds are exclusive: 9999.999 passes and 10000 fails. A point needs digits on both
// sides, and e counts only when it stands alone, so "1e3" fails.
TEST(ParseNumber, AcceptsDecimalsBelowTenThousandAndTheLetterE) {
  struct Case {
    const char* text;
    bool accepted;
    double value;
  };
  const std::vector<Case> cases{
      {"12", true, 12},
      {"-3.5", true, -3.5},
      {"+7", true, 7},
      {"0.25", true, 0.25},
      {"7", true, 7},
      {"e", true, 2.7182818},
      {"9999.999", true, 9999.999},
      {"-9999.999", true, -9999.999},
      {"-0.5", true, -0.5},
      {"0", true, 0},
      {"5.", false, 0},
      {"1e3", false, 0},
      {"10000", false, 0},
      {"-10000", false, 0},
      {"0.", false, 0},
      {"-0.", false, 0},
      {"12.", false, 0},
      {"1.2.3", false, 0},
      {"", false, 0},
      {"-", false, 0},
      {"x", false, 0},
      {"1,5", false, 0},
      {"--5", false, 0},
      {"+-5", false, 0},
      {"ee", false, 0},
      {".5", false, 0},
      {"1-2", false, 0},
  };
  for (const Case& c : cases) {
    const ParsedNumber parsed = ParseNumber(c.text);
    EXPECT_EQ(parsed.Accepted, c.accepted) << c.text;
    EXPECT_EQ(parsed.Value, c.value) << c.text;
  }
}

// A refused text gives 0 over 1, which keeps the denominator usable. Accepted parts have one digit
// each and come back reduced: -6/9 becomes -2 over 3.
TEST(ParseFraction, AcceptsOneDigitPartsAndGivesTheSignToTheNumerator) {
  struct Case {
    const char* text;
    bool accepted;
    double numerator, denominator;
  };
  // The separator is read loosely, so "3//2" and "+3+2" both mean 3/2. Zero is the exception to
  // the sign rule: 0/-4 gives 0 over -1, so a denominator is not always positive.
  const std::vector<Case> cases{
      {"3", true, 3, 1},      {"0", true, 0, 1},      {"-3", true, -3, 1},
      {"+9", true, 9, 1},     {"9", true, 9, 1},      {"-9", true, -9, 1},
      {"9/1", true, 9, 1},    {"3/2", true, 3, 2},    {"6/4", true, 3, 2},
      {"8/4", true, 2, 1},    {"0/5", true, 0, 1},    {"-6/4", true, -3, 2},
      {"6/-4", true, -3, 2},  {"-6/-4", true, 3, 2},  {"-6/9", true, -2, 3},
      {"-3/2", true, -3, 2},  {"+3/2", true, 3, 2},   {"3/-2", true, -3, 2},
      {"3/+2", true, 3, 2},   {"3//2", true, 3, 2},   {"+3+2", true, 3, 2},
      {"0/-4", true, 0, -1},  {"+3/-2", true, -3, 2}, {"-6/-9", true, 2, 3},
      {"-8/+6", true, -4, 3}, {"3/0", false, 0, 1},   {"12", false, 0, 1},
      {"12/5", false, 0, 1},  {"3/10", false, 0, 1},  {"+/32", false, 0, 1},
      {"-/3", false, 0, 1},   {"3/2/", false, 0, 1},  {"-3/-0", false, 0, 1},
      {"", false, 0, 1},      {"a", false, 0, 1},     {"-3/2/1", false, 0, 1},
      {"3-", false, 0, 1},    {"+3/22", false, 0, 1},
  };
  for (const Case& c : cases) {
    const ParsedFraction parsed = ParseFraction(c.text);
    EXPECT_EQ(parsed.Accepted, c.accepted) << c.text;
    EXPECT_EQ(parsed.Numerator, c.numerator) << c.text;
    EXPECT_EQ(parsed.Denominator, c.denominator) << c.text;
  }
}

TEST(ReduceFraction, GivesLowestTermsForEveryPairOfOneDigitParts) {
  for (int n = -9; n <= 9; ++n) {
    for (int d = -9; d <= 9; ++d) {
      if (d == 0) continue;
      // Lowest terms need a greatest common divisor of 1, and equal cross products show that the
      // value is kept: 6/4 gives 3/2, and 3 * 4 = 2 * 6. A zero numerator forces the denominator
      // to 1 or -1. Neither check fixes which part carries the sign.
      const Fraction reduced = ReduceFraction({static_cast<double>(n), static_cast<double>(d)});
      const int a = static_cast<int>(reduced.Numerator);
      const int b = static_cast<int>(reduced.Denominator);
      // Comparing with the cast integer catches a result that is not whole.
      EXPECT_EQ(a, reduced.Numerator);
      EXPECT_EQ(b, reduced.Denominator);
      EXPECT_EQ(std::gcd(a, b), 1) << n << "/" << d;
      EXPECT_EQ(static_cast<long>(a) * d, static_cast<long>(b) * n) << n << "/" << d;
    }
  }
}

// The match is exact, with no trimming or change of case, and neither a shorter nor a longer text
// will do.
TEST(IsTrigName, AcceptsExactlyTheSevenNames) {
  for (const char* name : {"sin", "cos", "tan", "ctn", "sinh", "cosh", "tanh"})
    EXPECT_TRUE(IsTrigName(name)) << name;
  for (const char* name : {"sec", "sinus", "si", "", "SIN", "sin ", "cot", "coshh"})
    EXPECT_FALSE(IsTrigName(name)) << name;
}

// Letters are accepted at a and t but not at u, and capitals are dropped, so a caller that allows
// them must convert them first.
TEST(TypeCharacter, KeepsTheAcceptedCharactersUpToTwenty) {
  std::string entry;
  for (const char c : std::string("+,-./09at")) TypeCharacter(entry, c);
  EXPECT_EQ(entry, "+,-./09at");
  for (const int key : {int{'u'}, int{'z'}, int{'*'}, int{' '}, int{'A'}, int{'{'}, 0, 13, 200})
    TypeCharacter(entry, key);
  EXPECT_EQ(entry, "+,-./09at");

  // At twenty characters a further one is dropped and the text stays as it was.
  std::string full(20, '1');
  TypeCharacter(full, '2');
  EXPECT_EQ(full, std::string(20, '1'));
}

}  // namespace
}  // namespace editor
