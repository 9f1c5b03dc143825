// The formula of each form on its own, as the tests write it (see formula_text.h).
#pragma once

#include <string_view>

#include "document/function_set.h"
#include "graphics/formula_text.h"

namespace graphics {

// The formula of each form, with the function's label first.
void DrawPolynomialFormula(FormulaWriter& out, std::string_view label,
                           const document::FormBlock& block);
void DrawBinomialProductFormula(FormulaWriter& out, std::string_view label,
                                const document::FormBlock& block);
void DrawTrigonometricFormula(FormulaWriter& out, std::string_view label,
                              const document::FormBlock& block);
void DrawExponentialFormula(FormulaWriter& out, std::string_view label,
                            const document::FormBlock& block);
void DrawLogarithmicFormula(FormulaWriter& out, std::string_view label,
                            const document::FormBlock& block);

}  // namespace graphics
