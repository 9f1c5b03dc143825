// The template rows of the function editor: all five forms of F, G or X, one form a row at
// y = FormRowY(form) from x = 40, with the function's current constants written into them.
// Every slot drawn is recorded in the SlotTable with its texts and its pixel position. Text is
// left-justified and vertically centred in font 2; normal size is TextScale 1.5, small text is
// 0.75 of it; the numbers of a power are raised 7 pixels. The view and layout are read only:
// a change of colour or size that an operation makes for its own drawing does not outlive it.
#pragma once

#include <string_view>

#include "document/function_set.h"
#include "editor/slot_table.h"
#include "graphics/screen_layout.h"
#include "graphics/view_mapping.h"

namespace platform {
class Machine;
}

namespace editor {

constexpr double EditorTextScale = 1.5;
constexpr double SmallTextFactor = 0.75;
constexpr int RaisePixels = 7;

// Optionally clears page 1 (drawn on and shown), then sets the colour and solid 1-pixel lines,
// resets the view and makes the layout the editor text style in that colour.
void OpenEditorScreen(platform::Machine& machine, graphics::ViewMapping& view,
                      graphics::ScreenLayout& layout, int colour, bool clear);

// Makes the layout the current text style, in `colour`.
void ApplyStyleInColour(platform::Machine& machine, const graphics::ViewMapping& view,
                        graphics::ScreenLayout layout, int colour);

// Text in normal size at the current position, in the current colour.
void DrawNormalText(platform::Machine& machine, std::string_view text);
// Text at 0.75 of the layout's size at the current position, in the current colour; the
// layout's own size is in force again afterwards.
void DrawSmallText(platform::Machine& machine, const graphics::ViewMapping& view,
                   const graphics::ScreenLayout& layout, std::string_view text);

// Fills descriptor (function, form, slot) from the set and the current position, then draws it.
void FillSlot(platform::Machine& machine, const graphics::ViewMapping& view,
              const graphics::ScreenLayout& layout, char letter, char digit, int function, int form,
              int slot, const document::FunctionSet& set, SlotTable& table);
// FillSlot, raised 7 pixels for a power.
void PlaceSlot(platform::Machine& machine, const graphics::ViewMapping& view,
               const graphics::ScreenLayout& layout, char letter, char digit, int function,
               int form, int slot, const document::FunctionSet& set, SlotTable& table);

// Draws a slot from its descriptor alone, in the current colour.
void DrawSlot(platform::Machine& machine, const graphics::ViewMapping& view,
              const graphics::ScreenLayout& layout, int function, int form, int slot,
              const SlotTable& table);
// DrawSlot in white; the colour and text style are restored afterwards.
void DrawSlotWhite(platform::Machine& machine, const graphics::ViewMapping& view,
                   const graphics::ScreenLayout& layout, int function, int form, int slot,
                   const SlotTable& table);

// Clears the full-width strip from y - 28 to y + 14; the viewport is the whole screen and the
// position (0, 0) afterwards.
void ClearBand(platform::Machine& machine, int y);

// Draws the chosen form of the function on its row, in the current colour.
void DrawTemplate(platform::Machine& machine, const graphics::ViewMapping& view,
                  const graphics::ScreenLayout& layout, int function,
                  const document::FunctionSet& set, SlotTable& table);
// Draws the five rows of the function; the set's ChosenForm is not changed.
void DrawAllTemplates(platform::Machine& machine, const graphics::ViewMapping& view,
                      const graphics::ScreenLayout& layout, int function,
                      const document::FunctionSet& set, SlotTable& table);
// Redraws the chosen form in white; the colour and text style are restored afterwards.
void HighlightChosenForm(platform::Machine& machine, const graphics::ViewMapping& view,
                         const graphics::ScreenLayout& layout, int function,
                         const document::FunctionSet& set, SlotTable& table);

}  // namespace editor
