// The template rows of the function editor: all five forms of F, G or X, one form a row at
// y = FormRowY(form) from x = 40, with the function's current constants written into them.
// Every slot drawn is recorded in the SlotTable with its texts and its pixel position. Text is
// in the formula style (graphics/formula_display.h); the numbers of a power are raised 7
// pixels. A change of colour or size that an operation makes for its own drawing does not
// outlive it.
#pragma once

#include <string_view>

#include "document/function_set.h"
#include "editor/slot_table.h"
#include "graphics/formula_display.h"
#include "graphics/world_canvas.h"
#include "platform/colour.h"

namespace editor {

// Clears page 1 (drawn on and shown) when asked, then UseFormulaStyle in `colour`.
void OpenEditorScreen(platform::Painter& painter, graphics::ViewMapping& view,
                      graphics::ScreenLayout& layout, platform::Colour colour,
                      graphics::Clearing clearing);

// Draws a slot from its descriptor alone, in the current colour.
void DrawSlot(const graphics::WorldCanvas& canvas, SlotRef slot, const SlotTable& table);
// DrawSlot in white; the colour and text style are restored afterwards.
void DrawSlotWhite(const graphics::WorldCanvas& canvas, SlotRef slot, const SlotTable& table);

// Draws the chosen form of the function on its row, in the current colour.
void DrawTemplate(const graphics::WorldCanvas& canvas, document::Function function,
                  const document::FunctionSet& set, SlotTable& table);
// Draws the five rows of the function; the set's ChosenForm is not changed.
void DrawAllTemplates(const graphics::WorldCanvas& canvas, document::Function function,
                      const document::FunctionSet& set, SlotTable& table);
// Redraws the chosen form in white; the colour and text style are restored afterwards.
void HighlightChosenForm(const graphics::WorldCanvas& canvas, document::Function function,
                         const document::FunctionSet& set, SlotTable& table);

}  // namespace editor
