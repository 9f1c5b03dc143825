// FunctionSet: the program's one document, held in memory as plain values. Every real is a
// double that holds a Real48 value exactly (values are rounded with ToReal48 when stored), so
// what a file holds is what the program computes with. The choices (form, combination,
// coordinate system) are enum classes whose values are the numbers and letters the file holds;
// a value read from a damaged file that names no enumerator is kept as it is, and the code that
// acts on a choice treats it as naming nothing. The byte layout of the 3119-byte file image is
// in function_set_io.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "document/real48.h"

namespace document {

// Kinds of template formula; a FormBlock of each kind is kept for every function.
enum class FormKind : std::int16_t {
  Polynomial = 1,
  BinomialProduct = 2,
  Trigonometric = 3,
  Exponential = 4,
  Logarithmic = 5,
};

// The functions: F, G and X have definitions (in that order); H is made from F and G.
enum class Function : int { F = 0, G = 1, X = 2, H = 3 };

// How H is made from F and G.
enum class Combination : std::int16_t {
  FPlusG = 1,
  FMinusG = 2,
  GMinusF = 3,
  FTimesG = 4,
  FOverG = 5,
  GOverF = 6,
  FOfG = 7,
  GOfF = 8,
};

// The coordinate system of the plot, as the letter that names it.
enum class CoordinateSystem : char { Rectangular = 'R', Polar = 'P', Elliptical = 'E' };

constexpr int FormCount = 5;
constexpr int FunctionCount = 3;
constexpr int ConstantCount = 10;
constexpr int CombinationCount = 8;

constexpr bool IsFormKind(FormKind form) {
  return form >= FormKind::Polynomial && form <= FormKind::Logarithmic;
}
constexpr bool IsCombination(Combination combination) {
  return combination >= Combination::FPlusG && combination <= Combination::GOfF;
}
constexpr bool IsCoordinateSystem(CoordinateSystem coordinates) {
  return coordinates == CoordinateSystem::Rectangular || coordinates == CoordinateSystem::Polar ||
         coordinates == CoordinateSystem::Elliptical;
}
// Position of a function, form or combination in a table of them, counted from 0.
constexpr std::size_t Index(Function function) {
  return static_cast<std::size_t>(function);
}
constexpr std::size_t Index(FormKind form) {
  return static_cast<std::size_t>(static_cast<int>(form) - 1);
}
constexpr std::size_t Index(Combination combination) {
  return static_cast<std::size_t>(static_cast<int>(combination) - 1);
}
// The n-th form or combination, n counted from 1 (any number: it may name none).
constexpr FormKind FormNumber(int n) {
  return static_cast<FormKind>(n);
}
constexpr Combination CombinationNumber(int n) {
  return static_cast<Combination>(n);
}
constexpr int Number(FormKind form) {
  return static_cast<int>(form);
}
constexpr int Number(Combination combination) {
  return static_cast<int>(combination);
}
constexpr char Letter(CoordinateSystem coordinates) {
  return static_cast<char>(coordinates);
}
constexpr CoordinateSystem CoordinateSystemNamed(char letter) {
  return static_cast<CoordinateSystem>(letter);
}

// A short string of capacity 10: a length 0 to 10 and ten character bytes. The bytes beyond the
// length carry no meaning but are kept, so a record read and written again is unchanged.
struct NameField {
  std::uint8_t length = 0;
  std::array<char, 10> chars{};

  // The characters up to the length (a length above 10 is taken as 10).
  std::string_view View() const { return {chars.data(), length > 10 ? std::size_t{10} : length}; }
  // Stores up to ten characters of `text` and zeros after them.
  void Assign(std::string_view text) {
    chars.fill(0);
    length = static_cast<std::uint8_t>(text.size() > 10 ? 10 : text.size());
    for (std::size_t i = 0; i < length; ++i) chars[i] = text[i];
  }
  bool operator==(const NameField&) const = default;
};

// The constants of one template form: c0..c9 (b0 in Coef[0] for the Exponential and
// Logarithmic forms) and the powers p0..p9 as numerator / denominator pairs.
struct FormBlock {
  std::array<double, ConstantCount> Coef{};
  std::array<double, ConstantCount> PowerNum{};
  std::array<double, ConstantCount> PowerDen{};
  NameField TrigName1;
  char VariableLetter = 'x';
  NameField TrigName2;
  bool operator==(const FormBlock&) const = default;
};

struct FunctionDefinition {
  std::array<FormBlock, FormCount> Forms{};  // Forms[Index(kind)] is the block of FormKind kind
  FormBlock& Form(FormKind kind) { return Forms[Index(kind)]; }
  const FormBlock& Form(FormKind kind) const { return Forms[Index(kind)]; }
  bool operator==(const FunctionDefinition&) const = default;
};

struct PlotParameters {
  double XMin = 0;
  double XMax = 0;
  double YMin = 0;
  double YMax = 0;
  double FociDistance = 0;
  std::int16_t PointCount = 0;
  CoordinateSystem Coordinates = CoordinateSystem::Rectangular;
  bool operator==(const PlotParameters&) const = default;
};

struct FunctionSet {
  std::array<FunctionDefinition, FunctionCount> Definitions{};
  std::array<FormKind, FunctionCount> ChosenForm{};  // the form each of F, G, X uses
  document::Combination Combination = document::Combination::FPlusG;
  std::array<NameField, 3> SpareNames{};  // carried, never read
  PlotParameters Plot;
  bool operator==(const FunctionSet&) const = default;

  FormKind Chosen(Function function) const { return ChosenForm[Index(function)]; }
  FunctionDefinition& Definition(Function function) { return Definitions[Index(function)]; }
  const FunctionDefinition& Definition(Function function) const {
    return Definitions[Index(function)];
  }
  // The block of the form F, G or X uses now. Only valid when its ChosenForm is a FormKind.
  const FormBlock& ChosenBlock(Function function) const {
    return Definition(function).Form(Chosen(function));
  }
};

}  // namespace document
