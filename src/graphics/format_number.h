// FormatNumber: the one display text of a real number: fixed point with 2 decimals for zero,
// 4 below 0.1 in magnitude and 3 otherwise, rounded from the value's exact binary value, cut to
// 10 characters, then trailing zeros and a trailing point removed. "-0" keeps its sign.
// The typed decimal text the entry fields accept, its value, and what committing a typed entry
// found live here too.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace graphics {

std::string FormatNumber(double value);

// Optional sign, one or more digits, optionally a point followed by one or more digits.
bool HasDecimalShape(std::string_view text);

// A typed text can never begin with a decimal point: "." and "+." become "0.", "-." becomes
// "-0.".
void NormaliseEntry(std::string& entry);

// The nearest double to a text of decimal shape (correctly rounded, sign kept).
double DecimalValue(std::string_view text);

// What committing a typed entry found, in the function editor and the plot-parameter editor
// alike: nothing typed, a typed entry taken, or a typed entry refused (the selection then stays
// where it is).
enum class CommitResult : std::uint8_t { Empty, Accepted, Refused };

constexpr CommitResult CommitResultOf(bool empty, bool accepted) {
  if (empty) return CommitResult::Empty;
  return accepted ? CommitResult::Accepted : CommitResult::Refused;
}

}  // namespace graphics
