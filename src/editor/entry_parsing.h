// The pure steps of typing and checking a constant: which characters typing keeps, and the
// parsers that turn a typed text into a constant (|v| < 10000), a power (a fraction of one-digit
// whole numbers, reduced to lowest terms) or a trigonometric name.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace editor {

// The typed text of the selected slot holds at most this many characters.
constexpr std::size_t EntryCapacity = 20;

// Appends `key` to `entry` when typing accepts it ('+', ',', '-', '.', '/', the digits and the
// lower-case letters 'a' to 't') and the text is not full; any other key changes nothing.
void TypeCharacter(std::string& entry, int key);

struct ParsedNumber {
  bool Accepted = false;
  double Value = 0;
};

struct ParsedFraction {
  bool Accepted = false;
  double Numerator = 0;
  double Denominator = 1;
};

// A decimal number below 10000 in magnitude, with an optional sign; "e" stands for 2.7182818.
ParsedNumber ParseNumber(std::string_view text);

// A power: "3", "-3", "3/2", "-3/2", "3/-2", "-3/-2" and the other 4- and 5-character forms;
// both parts one digit, the denominator 1 to 9. The result carries the sign in the numerator
// (or keeps 0 over a negative denominator) and is reduced with ReduceFraction.
ParsedFraction ParseFraction(std::string_view text);

// A fraction of whole numbers held as reals.
struct Fraction {
  double Numerator = 0;
  double Denominator = 1;
};

// Numerator and denominator divided by their common factors 7, 5, 4, 3 and then 2, 3: enough
// to reach lowest terms for one-digit parts.
Fraction ReduceFraction(Fraction fraction);

// True for exactly "sin", "cos", "tan", "ctn", "sinh", "cosh" and "tanh".
bool IsTrigName(std::string_view text);

}  // namespace editor
