// The formula line of a function as words to read: the texts of the formula one after the
// other, a raised power written after "^" and a lowered logarithm base after "_", in
// parentheses when it is more than one number ("x^2", "x^(3/2)", "log_e"). H reads as its
// combination line. Used where the screen's text alternative names a formula.
#pragma once

#include <string>

#include "document/function_set.h"

namespace graphics {

std::string FormulaWords(document::Function function, const document::FunctionSet& set);

}  // namespace graphics
