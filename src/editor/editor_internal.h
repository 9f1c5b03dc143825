// The steps of the function editor that the tests reach on their own (see editor.h).
#pragma once

#include <string>

#include "document/function_set.h"
#include "editor/slot_table.h"
#include "graphics/format_number.h"
#include "graphics/world_canvas.h"

namespace editor {

// A move of the selection: back (up a form, left a slot) or forward (down, right).
enum class Step { Back, Forward };

// False when a typed entry was refused or the move would leave 1 to `limit`.
bool MovePermitted(graphics::CommitResult result, Step step, int limit, int current);

// Checks the entry by the kind of the slot and, when accepted, stores it into the function's
// block of the slot's form and refreshes the slot's texts. Nothing changes when rejected.
bool ValidateEntry(const std::string& entry, SlotTable& table, SlotRef slot,
                   document::FunctionSet& set);

// Fills the slot's descriptor from the set and the current position, then draws it.
void FillSlot(const graphics::WorldCanvas& canvas, SlotKind letter, char digit, SlotRef slot,
              const document::FunctionSet& set, SlotTable& table);

}  // namespace editor
