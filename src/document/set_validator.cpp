/*
 * Decides whether raw bytes form a complete, valid function set, and whether a file name is one a
 * set may have. The record check tests the length, decodes the bytes, and then goes through each
 * function's chosen form and five blocks, the combination, the spare names and the plot
 * parameters. Every check returns a Status, and the first failure is passed straight up, so a
 * record with several faults reports just the earliest in that order. The file name check stands
 * apart and looks at the name alone.
 */
#include "document/set_validator.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "document/function_set.h"
#include "document/function_set_io.h"

namespace document {

namespace {

// Indexed by the function's position in the set, so the order has to match that of Definitions and
// ChosenForm.
constexpr std::array<std::string_view, FunctionCount> FunctionNames = {"F", "G", "X"};
constexpr std::array<std::string_view, FormCount> FormNames = {
    "Polynomial", "BinomialProduct", "Trigonometric", "Exponential", "Logarithmic"};
constexpr std::array<std::string_view, 7> TrigNames = {"sin",  "cos",  "tan", "ctn",
                                                       "sinh", "cosh", "tanh"};
constexpr double ConstantLimit = 10000;  // the function editor's constants: |c| < 10000
constexpr double BaseLimit = 20;         // and its bases: 0 < b < 20
constexpr double ParameterLimit = 1e7;   // the plot-parameter editor's numbers: |v| < 10^7
constexpr int DigitLimit = 9;            // a power's numerator and denominator: one digit

// A number as the messages show it: at most ten significant digits, no trailing zeros.
std::string Shown(double value) {
  // The longest text %.10g can give, such as -1.234567891e+308, has 17 characters, so 32 leave
  // room for the closing zero.
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%.10g", value);
  return text.data();
}

bool IsWhole(double value, int limit) {
  // With a limit of 9, both -9 and 9 pass, 2.5 fails because its floor is 2, and 10 fails on size.
  // Zero passes, which is why a denominator needs a test of its own.
  return std::isfinite(value) && value == std::floor(value) && std::fabs(value) <= limit;
}

platform::Status CheckName(const NameField& field, const std::string& what) {
  // The length is a raw byte from the record and can be as high as 255, while the field holds ten
  // characters.
  if (field.length > field.chars.size()) {
    return platform::Status::Fail(what + " has the length " + std::to_string(field.length) +
                                  ", more than 10");
  }
  return platform::Status::Ok();
}

platform::Status CheckTrigName(const NameField& field, const std::string& what) {
  // The length has to pass before View() is used below, since a length such as 200 claims more
  // characters than the field has.
  if (platform::Status named = CheckName(field, what); !named) return named;
  for (std::string_view name : TrigNames) {
    // The match is exact, so "Sin" and an empty name both fail.
    if (field.View() == name) return platform::Status::Ok();
  }
  return platform::Status::Fail(what + " is \"" + std::string(field.View()) +
                                "\", not one of sin, cos, tan, ctn, sinh, cosh and tanh");
}

platform::Status CheckBlock(const FormBlock& block, FormKind kind, const std::string& where) {
  // In these two forms Coef[0] is a base with the narrower range. A Coef[0] of 20 therefore fails
  // in an Exponential block but passes in a Polynomial one.
  const bool hasBase = kind == FormKind::Exponential || kind == FormKind::Logarithmic;
  for (std::size_t i = 0; i < block.Coef.size(); ++i) {
    const double c = block.Coef[i];
    if (hasBase && i == 0) {
      if (!std::isfinite(c) || c <= 0 || c >= BaseLimit) {
        return platform::Status::Fail(where + "the base b0 is " + Shown(c) +
                                      ", not above 0 and below 20");
      }
    } else if (!std::isfinite(c) || std::fabs(c) >= ConstantLimit) {
      return platform::Status::Fail(where + "the constant c" + std::to_string(i) + " is " +
                                    Shown(c) + ", not between -10000 and 10000");
    }
  }
  for (std::size_t i = 0; i < block.PowerNum.size(); ++i) {
    const std::string power = where + "the power p" + std::to_string(i);
    if (!IsWhole(block.PowerNum[i], DigitLimit)) {
      return platform::Status::Fail(power + " has the numerator " + Shown(block.PowerNum[i]) +
                                    ", not a whole number from -9 to 9");
    }
    if (!IsWhole(block.PowerDen[i], DigitLimit) || block.PowerDen[i] == 0) {
      return platform::Status::Fail(power + " has the denominator " + Shown(block.PowerDen[i]) +
                                    ", not a whole number from -9 to 9 other than 0");
    }
  }
  // Both names are checked in every form, not just in the Trigonometric one, because each block
  // stores them.
  if (platform::Status t = CheckTrigName(block.TrigName1, where + "the name t1"); !t) return t;
  return CheckTrigName(block.TrigName2, where + "the name t2");
}

platform::Status CheckPlot(const PlotParameters& plot) {
  if (!IsCoordinateSystem(plot.Coordinates)) {
    return platform::Status::Fail("the coordinate system is not R, P or E");
  }
  const std::array<std::pair<std::string_view, double>, 4> ranges = {{{"x minimum", plot.XMin},
                                                                      {"x maximum", plot.XMax},
                                                                      {"y minimum", plot.YMin},
                                                                      {"y maximum", plot.YMax}}};
  for (const auto& [what, value] : ranges) {
    if (!std::isfinite(value) || std::fabs(value) >= ParameterLimit) {
      return platform::Status::Fail("the plot's " + std::string(what) + " is " + Shown(value) +
                                    ", not between -10000000 and 10000000");
    }
  }
  // Comparisons with NaN are false, so a NaN would slip through this test; the loop above has
  // already refused it. The limits -10 and 0 are allowed for the minimum and 10 for the maximum,
  // but a maximum of 0 is not.
  if (plot.Coordinates == CoordinateSystem::Elliptical &&
      (plot.YMin > 0 || plot.YMin < -10 || plot.YMax <= 0 || plot.YMax > 10)) {
    return platform::Status::Fail(
        "the elliptical plot's y range is not a minimum from -10 to 0 and a maximum above 0 up "
        "to 10");
  }
  // The count is a signed 16-bit number, so stored bytes FF FF arrive as -1 and fail the lower
  // limit.
  if (plot.PointCount < 10 || plot.PointCount > 1001) {
    return platform::Status::Fail("the plot has " + std::to_string(plot.PointCount) +
                                  " points, not 10 to 1001");
  }
  // Applies to every coordinate system, not just the elliptical one.
  if (!std::isfinite(plot.FociDistance) || plot.FociDistance <= 0 || plot.FociDistance > 10) {
    return platform::Status::Fail("the foci distance is " + Shown(plot.FociDistance) +
                                  ", not above 0 and up to 10");
  }
  return platform::Status::Ok();
}

// Compares ASCII ranges directly, so the answer depends neither on the locale nor on the sign of
// char.
bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

platform::Status CheckFunctionSetRecord(std::span<const std::uint8_t> bytes) {
  // The fixed-size span built below requires exactly this many bytes; a different count would be
  // undefined behaviour.
  if (bytes.size() != FunctionSetBytes) {
    return platform::Status::Fail("it is " + std::to_string(bytes.size()) +
                                  " bytes long, and a set is one record of 3119 bytes");
  }
  const FunctionSet set = DecodeFunctionSet(
      std::span<const std::uint8_t, FunctionSetBytes>(bytes.data(), bytes.size()));
  for (std::size_t f = 0; f < FunctionCount; ++f) {
    if (!IsFormKind(set.ChosenForm[f])) {
      return platform::Status::Fail(std::string(FunctionNames[f]) + "'s chosen form is " +
                                    std::to_string(static_cast<int>(set.ChosenForm[f])) +
                                    ", not 1 to 5");
    }
    // Form numbers start at 1. All five blocks are checked, including those of forms that are not
    // chosen.
    for (int k = 1; k <= FormCount; ++k) {
      const FormKind kind = FormNumber(k);
      const std::string where =
          std::string(FunctionNames[f]) + "'s " + std::string(FormNames[Index(kind)]) + " form: ";
      if (platform::Status block = CheckBlock(set.Definitions[f].Form(kind), kind, where); !block) {
        return block;
      }
    }
  }
  if (!IsCombination(set.Combination)) {
    return platform::Status::Fail("the combination of F and G is " +
                                  std::to_string(static_cast<int>(set.Combination)) +
                                  ", not 1 to 8");
  }
  for (std::size_t i = 0; i < set.SpareNames.size(); ++i) {
    if (platform::Status spare =
            CheckName(set.SpareNames[i], "the spare name " + std::to_string(i));
        !spare) {
      return spare;
    }
  }
  return CheckPlot(set.Plot);
}

platform::Status CheckSetFileName(std::string_view name) {
  // The first dot splits the name, so "A.B.TPW" gets the extension ".B.TPW" and fails on its
  // length. Without a dot the extension is empty and fails too.
  const std::size_t dot = name.find('.');
  const std::string_view base = name.substr(0, dot);
  const std::string_view extension = dot == std::string_view::npos ? "" : name.substr(dot);
  // Setting bit 0x20 turns an ASCII capital into its small letter. The size test comes first so
  // that the indexes exist.
  const bool tpw = extension.size() == 4 && (extension[1] | 0x20) == 't' &&
                   (extension[2] | 0x20) == 'p' && (extension[3] | 0x20) == 'w';
  bool rest = true;
  // The first character is judged separately below. Starting at 1 in an empty base would make
  // substr throw.
  for (char c : base.substr(base.empty() ? 0 : 1)) {
    rest = rest && (IsLetter(c) || (c >= '0' && c <= '9') || c == '_');
  }
  if (!tpw || base.empty() || base.size() > 8 || !IsLetter(base[0]) || !rest) {
    return platform::Status::Fail(
        "its name is not a set name (one to eight letters, digits or underscores, a letter "
        "first, then .TPW)");
  }
  return platform::Status::Ok();
}

}  // namespace document
