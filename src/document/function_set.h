// FunctionSet: the program's one document, held in memory as plain values. Every real is a
// double that holds a Real48 value exactly (values are rounded with ToReal48 when stored), so
// what a file holds is what the program computes with. The byte layout of the 3119-byte file
// image is in function_set_format.h.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "document/real48.h"

namespace document {

// Kinds of template formula; a FormBlock of each kind is kept for every function.
enum FormKind : int {
  Polynomial = 1,
  BinomialProduct = 2,
  Trigonometric = 3,
  Exponential = 4,
  Logarithmic = 5,
};

// Which function a number names: F, G and X index the definitions; H is made from F and G.
enum FunctionIndex : int { FunctionF = 0, FunctionG = 1, FunctionX = 2, FunctionH = 3 };

constexpr int FormCount = 5;
constexpr int FunctionCount = 3;
constexpr int ConstantCount = 10;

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
  std::array<FormBlock, FormCount> Forms{};  // Forms[k - 1] is the block of FormKind k
  FormBlock& Form(int kind) { return Forms[static_cast<std::size_t>(kind - 1)]; }
  const FormBlock& Form(int kind) const { return Forms[static_cast<std::size_t>(kind - 1)]; }
  bool operator==(const FunctionDefinition&) const = default;
};

struct PlotParameters {
  double XMin = 0;
  double XMax = 0;
  double YMin = 0;
  double YMax = 0;
  double FociDistance = 0;
  std::int16_t PointCount = 0;
  char Coordinates = 'R';  // 'E' elliptical, 'P' polar, 'R' rectangular
  bool operator==(const PlotParameters&) const = default;
};

struct FunctionSet {
  std::array<FunctionDefinition, FunctionCount> Definitions{};
  std::array<std::int16_t, FunctionCount> ChosenForm{};  // FormKind of F, G, X: 1 to 5
  std::int16_t Combination = 1;                          // how H is made: 1 to 8
  std::array<NameField, 3> SpareNames{};                 // carried, never read
  PlotParameters Plot;
  bool operator==(const FunctionSet&) const = default;

  // The block of the form function `index` (0 to 2) uses now. Only valid when ChosenForm of
  // that function is 1 to 5.
  const FormBlock& ChosenBlock(int index) const {
    return Definitions[static_cast<std::size_t>(index)].Form(
        ChosenForm[static_cast<std::size_t>(index)]);
  }
};

}  // namespace document
