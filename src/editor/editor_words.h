// What the function editors say in words (platform/screen_text.h). The editor of F, G or X:
// the function's formula line, the instruction, the chosen form, the selected slot with its
// value as the template shows it, and the prompt with "Try again." after a refused entry. The
// editor of H: the formula lines of F and G, the instruction, the combination chosen and the
// eight combination lines. Each editor's keys, one "key: what it does" a line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "document/function_set.h"
#include "editor/slot_table.h"

namespace editor {

constexpr std::string_view ConstantsInstruction =
    "Use arrow keys to select a function and constants:";
constexpr std::string_view CombinationInstruction = "Select a function by using the arrow keys:";

// "Polynomial", "Binomial product", ...; empty for a number that names no form.
std::string_view FormName(document::FormKind form);

// Whether the prompt ends in "Try again.", after an entry the editor refused.
enum class PromptNote : std::uint8_t { None, TryAgain };

std::string DescribeConstantsEditor(const document::FunctionSet& set, const SlotTable& table,
                                    SlotRef slot, PromptNote note);
std::string DescribeCombinationEditor(const document::FunctionSet& set);

constexpr std::string_view ConstantsEditorKeys =
    "Up, Down: choose a form\n"
    "Left, Right: choose a constant, storing the value typed\n"
    "Digits, signs, point, letters: type a value\n"
    "Backspace: erase the last character typed\n"
    "Enter: store the value typed; with nothing typed, return to the menu\n"
    "Escape: store the value typed and return to the menu\n";
constexpr std::string_view CombinationEditorKeys =
    "Up, Down: choose how H(x) is made from F(x) and G(x)\n"
    "Enter or Escape: return to the menu\n";

}  // namespace editor
