// Typing and committing the value of the selected slot. The typed text (at most 20 characters)
// is echoed in small text 21 pixels above the form's row, at the slot's x. Committing checks it
// by the slot's kind, stores an accepted value into the chosen form's block at once (reals
// rounded to Real48), redraws the form and the selection, and shows the slot's prompt at the
// bottom of the screen, followed by "  Try again." after a rejected entry.
#pragma once

#include <string>
#include <string_view>

#include "document/function_set.h"
#include "editor/slot_table.h"
#include "graphics/format_number.h"
#include "graphics/world_canvas.h"

namespace editor {

constexpr int PromptX = 100;
constexpr int PromptY = graphics::ScreenMaxY - 21;
constexpr int EchoRise = 21;
constexpr int FormulaLineX = 40;
constexpr int FormulaLineY = 28;

// What the slot kind accepts; empty for an unknown kind.
std::string_view PromptText(SlotKind kind);
constexpr std::string_view TryAgainText = "  Try again.";

// Draws the typed text small in the current colour at the echo position of the slot, over
// the previous echo, then moves to (X of the slot, Y of slot 1 of its form).
void EchoEntry(const graphics::WorldCanvas& canvas, const SlotTable& table, SlotRef slot,
               const std::string& entry);
// Backspace: erases the echo (drawn again in black), then takes the last character away.
void EraseLastCharacter(const graphics::WorldCanvas& canvas, const SlotTable& table, SlotRef slot,
                        std::string& entry);
// The prompt of the slot kind in white on the prompt line, with "  Try again." when a typed
// entry was rejected.
void ShowPrompt(const graphics::WorldCanvas& canvas, SlotKind kind, graphics::CommitResult result);

// Makes the slot's form the function's chosen form, validates and stores a typed entry, redraws
// the formula line (for slot 1 or a typed entry), the highlighted form and the selected slot,
// and shows the prompt. The entry is empty afterwards.
graphics::CommitResult CommitEntry(const graphics::WorldCanvas& canvas, SlotRef slot,
                                   std::string& entry, SlotTable& table,
                                   document::FunctionSet& set);

}  // namespace editor
