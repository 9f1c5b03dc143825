/*
 * Checks the rules a function-set record and its file name must meet, and the exact text given
 * when one is broken. Records are made by changing the standard set and encoding it, or by
 * altering bytes of the image where the typed set can't express the fault. Each goes through
 * CheckFunctionSetRecord, and the resulting reason is compared, with an empty string standing for
 * a pass.
 */
#include "document/set_validator.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "document/file_list.h"
#include "document/function_set_io.h"

namespace document {
namespace {

// The change runs before encoding, so numbers it sets are rounded to Real48 just as saved ones
// are. Without a change the plain standard image results.
FunctionSetImage StandardImage(const std::function<void(FunctionSet&)>& change = {}) {
  FunctionSet set;
  BuildStandardSet(set);
  if (change) change(set);
  return EncodeFunctionSet(set);
}

// Turns the status into text so that one comparison covers both outcomes and a failing test prints
// the reason found.
std::string Reason(std::span<const std::uint8_t> bytes) {
  const platform::Status status = CheckFunctionSetRecord(bytes);
  return status ? "" : status.Error().Reason;
}

FormBlock& Block(FunctionSet& set, Function f, FormKind k) {
  return set.Definition(f).Form(k);
}

// All the edge values sit in one record, so a single limit drawn too tightly fails the test, and
// the reason shown tells which. Constants must stay inside -10000 and 10000, hence -9999.99, and
// bases below 20, hence 19.99. A numerator may be 0 and a denominator may be negative.
TEST(SetValidator, PassesWhatTheEditorsCanStoreAtTheEdgesOfTheirRanges) {
  const FunctionSetImage image = StandardImage([](FunctionSet& set) {
    FormBlock& poly = Block(set, Function::G, FormKind::Polynomial);
    poly.Coef[9] = ToReal48(-9999.99);
    poly.PowerNum[2] = -9;
    poly.PowerDen[2] = 1;
    poly.PowerDen[3] = -1;
    poly.PowerNum[3] = 0;
    Block(set, Function::X, FormKind::Exponential).Coef[0] = ToReal48(19.99);
    Block(set, Function::F, FormKind::Trigonometric).TrigName2.Assign("tanh");
    set.ChosenForm = {FormKind::Logarithmic, FormKind::Trigonometric, FormKind::Exponential};
    set.Combination = Combination::GOfF;
    // In stored order: x minimum and maximum, y minimum and maximum, foci distance, point count,
    // coordinates. The elliptical system is chosen so that its narrower y range, -10 to 0 and
    // above 0 to 10, is tested at both ends.
    set.Plot = {-9999999, 9999999, -10, 10, 10, 1001, CoordinateSystem::Elliptical};
  });
  EXPECT_EQ(Reason(image), "");
}

TEST(SetValidator, RefusesEachDamageWithItsReason) {
  struct Case {
    const char* what;
    std::function<void(FunctionSet&)> change;
    const char* reason;
  };
  // Every case breaks one rule in an otherwise valid record, so the expected reason does not
  // depend on the order of the checks. Several faults sit in blocks that are not chosen: F uses
  // its Polynomial form, yet a base of 0 in its Exponential form is refused. Likewise the foci
  // distance is checked although the standard plot is rectangular.
  const std::vector<Case> cases = {
      {"chosen form", [](FunctionSet& s) { s.ChosenForm[1] = FormNumber(6); },
       "G's chosen form is 6, not 1 to 5"},
      {"combination", [](FunctionSet& s) { s.Combination = CombinationNumber(0); },
       "the combination of F and G is 0, not 1 to 8"},
      {"coordinates", [](FunctionSet& s) { s.Plot.Coordinates = CoordinateSystemNamed('r'); },
       "the coordinate system is not R, P or E"},
      {"zero denominator",
       [](FunctionSet& s) { Block(s, Function::X, FormKind::Logarithmic).PowerDen[4] = 0; },
       "X's Logarithmic form: the power p4 has the denominator 0, not a whole number from -9 to 9 "
       "other than 0"},
      {"fraction in a numerator",
       [](FunctionSet& s) { Block(s, Function::F, FormKind::Polynomial).PowerNum[0] = 0.5; },
       "F's Polynomial form: the power p0 has the numerator 0.5, not a whole number from -9 "
       "to 9"},
      {"two-digit numerator",
       [](FunctionSet& s) { Block(s, Function::F, FormKind::Polynomial).PowerNum[9] = 10; },
       "F's Polynomial form: the power p9 has the numerator 10, not a whole number from -9 to 9"},
      {"trigonometric name",
       [](FunctionSet& s) {
         Block(s, Function::G, FormKind::Trigonometric).TrigName1.Assign("sec");
       },
       "G's Trigonometric form: the name t1 is \"sec\", not one of sin, cos, tan, ctn, sinh, cosh "
       "and tanh"},
      {"name in capitals",
       [](FunctionSet& s) { Block(s, Function::G, FormKind::Exponential).TrigName2.Assign("COS"); },
       "G's Exponential form: the name t2 is \"COS\", not one of sin, cos, tan, ctn, sinh, cosh "
       "and tanh"},
      {"constant too large",
       [](FunctionSet& s) { Block(s, Function::F, FormKind::BinomialProduct).Coef[3] = 10000; },
       "F's BinomialProduct form: the constant c3 is 10000, not between -10000 and 10000"},
      {"base zero",
       [](FunctionSet& s) { Block(s, Function::F, FormKind::Exponential).Coef[0] = 0; },
       "F's Exponential form: the base b0 is 0, not above 0 and below 20"},
      {"base 20", [](FunctionSet& s) { Block(s, Function::G, FormKind::Logarithmic).Coef[0] = 20; },
       "G's Logarithmic form: the base b0 is 20, not above 0 and below 20"},
      {"huge x minimum", [](FunctionSet& s) { s.Plot.XMin = Real48Max; },
       "the plot's x minimum is 1.701411835e+38, not between -10000000 and 10000000"},
      {"point count", [](FunctionSet& s) { s.Plot.PointCount = 9; },
       "the plot has 9 points, not 10 to 1001"},
      {"foci distance", [](FunctionSet& s) { s.Plot.FociDistance = 0; },
       "the foci distance is 0, not above 0 and up to 10"},
      {"elliptical y range",
       [](FunctionSet& s) {
         // The y range rule belongs to the elliptical system, so the case must switch to it. The
         // minimum of -1 is allowed; the maximum of 11 is what breaks the rule.
         s.Plot.Coordinates = CoordinateSystem::Elliptical;
         s.Plot.YMin = -1;
         s.Plot.YMax = 11;
       },
       "the elliptical plot's y range is not a minimum from -10 to 0 and a maximum above 0 up to "
       "10"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Reason(StandardImage(c.change)), c.reason) << c.what;
  }
}

TEST(SetValidator, RefusesRecordsOfAnotherLengthAndNameFieldsLongerThanTen) {
  const FunctionSetImage image = StandardImage();
  EXPECT_EQ(Reason(std::span(image).first(100)),
            "it is 100 bytes long, and a set is one record of 3119 bytes");
  std::vector<std::uint8_t> longer(image.begin(), image.end());
  // One byte too many is refused as well, unlike in ReadFunctionSet, which takes the first record
  // of a longer file.
  longer.push_back(0);
  EXPECT_NE(Reason(longer), "");
  FunctionSetImage spare = image;
  // Spare names start at 3053 and take 11 bytes each, so 3053 + 11 = 3064. The message counts them
  // from 0 and therefore calls this one 1. A length of 11 would run past the ten characters of the
  // field.
  spare[3064] = 11;  // the length of the second spare name
  EXPECT_EQ(Reason(spare), "the spare name 1 has the length 11, more than 10");
}

// Random bytes with valid choice bytes: the kind of record a damaged download gives.
TEST(SetValidator, RefusesRandomBytesWhoseChoicesAreInRange) {
  std::mt19937 random(7);
  for (int round = 0; round < 20; ++round) {
    FunctionSetImage image;
    for (std::uint8_t& b : image) b = static_cast<std::uint8_t>(random());
    // Sets the three chosen forms and the combination to 1, low byte first, so that a refusal has
    // to come from the remaining bytes. The fixed seed makes every run use the same records.
    for (std::size_t at : {3045u, 3047u, 3049u, 3051u}) {
      image[at] = 1;
      image[at + 1] = 0;
    }
    image[3118] = 'R';
    EXPECT_NE(Reason(image), "") << "round " << round;
  }
}

// A name is a letter followed by up to seven letters, digits or underscores, then the extension in
// capitals or small letters. The refused names each break one part: a digit or underscore in
// front, nine characters, a space or hyphen, no name, or a wrong, missing or doubled extension.
TEST(SetValidator, NamesAsTheProgramMakesThem) {
  for (const char* good : {"HW_1.TPW", "quad.tpw", "A.TPW", "ABCDEFGH.Tpw", "x_.TPW"}) {
    EXPECT_TRUE(CheckSetFileName(good).IsOk()) << good;
  }
  for (const char* bad : {"1ST.TPW", "_A.TPW", "ABCDEFGHI.TPW", "SET.TXT", "A B.TPW", ".TPW",
                          "QUAD", "QUAD.TPW.TPW", "Q-1.TPW"}) {
    EXPECT_FALSE(CheckSetFileName(bad).IsOk()) << bad;
  }
}

}  // namespace
}  // namespace document
