// The formula line of a function in simplified form: vanishing terms left out, coefficients
// and powers of 1 not written, braces only around an outer power other than 1. The formula is
// produced as a sequence of texts, each in normal or small size, written one after the other
// at the current position, and of vertical moves (raised powers 7 pixels up, the base of a
// logarithm 7 pixels down), so that it can be drawn or recorded alike.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "document/function_set.h"

namespace graphics {

class FormulaWriter {
 public:
  virtual ~FormulaWriter() = default;
  virtual void Normal(std::string_view text) = 0;  // labels, letters, braces, names, "/"
  virtual void Small(std::string_view text) = 0;   // numbers
  virtual void MoveUp(int pixels) = 0;             // a negative count moves down
};

// Keeps the texts written, each with its size and its height above the starting line.
class FormulaRecorder final : public FormulaWriter {
 public:
  struct Piece {
    std::string Text;
    bool IsSmall = false;
    int Rise = 0;  // pixels above the line on which the formula started
    bool operator==(const Piece&) const = default;
  };
  void Normal(std::string_view text) override {
    pieces_.push_back({std::string(text), false, rise_});
  }
  void Small(std::string_view text) override {
    pieces_.push_back({std::string(text), true, rise_});
  }
  void MoveUp(int pixels) override { rise_ += pixels; }
  const std::vector<Piece>& Pieces() const { return pieces_; }
  int Rise() const { return rise_; }

 private:
  std::vector<Piece> pieces_;
  int rise_ = 0;
};

// "F(x) = ", "G(x) = " or "X(x) = " for F, G and X.
std::string_view FunctionLabel(document::Function function);

// The line that names how H is made from F and G, "H(x) = F(x) + G(x)" and so on, shown by the
// editor of H and beside the plot of H; empty for a number that names no combination.
std::string_view CombinationLabel(document::Combination combination);

// Writes the formula of F, G or X for its chosen form, starting with its label.
void WriteFormula(FormulaWriter& out, document::Function function,
                  const document::FunctionSet& set);

}  // namespace graphics
