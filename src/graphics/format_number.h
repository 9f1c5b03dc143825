// FormatNumber: the one display text of a real number: fixed point with 2 decimals for zero,
// 4 below 0.1 in magnitude and 3 otherwise, rounded from the value's exact binary value, cut to
// 10 characters, then trailing zeros and a trailing point removed. "-0" keeps its sign.
#pragma once

#include <string>

namespace graphics {

std::string FormatNumber(double value);

}  // namespace graphics
