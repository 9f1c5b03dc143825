// The formula line of F, G or X drawn on the screen: the texts of WriteFormula at the current
// position in the editor text style, numbers small, in the function's colour (14, 9, 12).
#pragma once

#include "document/function_set.h"
#include "graphics/screen_layout.h"
#include "graphics/view_mapping.h"

namespace platform {
class Machine;
}

namespace editor {

// Clears the band around the current position's row (y - 28 to y + 14), then draws the formula
// of function 0 to 2 from the current position. The colour and text style are restored.
void DrawFormulaLine(platform::Machine& machine, const graphics::ViewMapping& view,
                     const graphics::ScreenLayout& layout, int functionIndex,
                     const document::FunctionSet& set);

// Draws the formula of X in colour 12 at the current position, clearing nothing.
void DrawXFormula(platform::Machine& machine, const graphics::ViewMapping& view,
                  const graphics::ScreenLayout& layout, const document::FunctionSet& set);

}  // namespace editor
