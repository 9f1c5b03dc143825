// The function editor, opened from the main menu. For F, G and X (0, 1, 2) the five template
// forms are shown; Up and Down choose a form (which becomes the function's chosen form at
// once), Left and Right choose a constant, typed values are committed by Enter, Escape or an
// arrow key, Enter with nothing typed or Escape leaves. For H (3) Up and Down choose one of the
// eight combinations of F and G. Every change goes into the set at once; nothing is saved.
#pragma once

#include "document/function_set.h"
#include "editor/slot_table.h"
#include "graphics/format_number.h"
#include "graphics/world_canvas.h"

namespace platform {
class Machine;
class Painter;
}  // namespace platform

namespace editor {

// Runs the editor of F, G, X or H in graphics mode, on a copy of the view, and returns in text
// mode.
void EditFunction(platform::Machine& machine, graphics::ViewMapping view,
                  document::Function function, document::FunctionSet& set);

// The editor's first screen for the function; the view and layout copies are left in the
// editor text style, in the function's colour.
void SetUpEditorScreen(platform::Painter& painter, graphics::ViewMapping& view,
                       graphics::ScreenLayout& layout, document::Function function,
                       const document::FunctionSet& set, SlotTable& table);

// A move of the selection: back (up a form, left a slot) or forward (down, right).
enum class Step { Back, Forward };

// False when a typed entry was refused or the move would leave 1 to `limit`.
bool MovePermitted(graphics::CommitResult result, Step step, int limit, int current);

// The line of the set's combination at (100, 28 c + 105), in the current colour and style.
void DrawCombinationLine(platform::Painter& painter, const document::FunctionSet& set);
// The line of the set's combination in white; colour and text style restored afterwards.
void HighlightCombination(const graphics::WorldCanvas& canvas, const document::FunctionSet& set);
// The formula lines of F and G, the heading and the eight combination lines.
void DrawCombinationScreen(const graphics::WorldCanvas& canvas, const document::FunctionSet& set);

}  // namespace editor
