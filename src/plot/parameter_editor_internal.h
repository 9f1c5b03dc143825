// The steps of the plot-parameter editor that the tests reach on their own (see
// parameter_editor.h).
#pragma once

#include <string>
#include <string_view>

#include "document/function_set.h"
#include "graphics/format_number.h"

namespace platform {
class Machine;
}

namespace plot {

// The whole editor; returns after Enter on an empty entry or Escape, in white on brown with
// the console cleared.
void EditPlotParameters(platform::Machine& machine, document::FunctionSet& set);

// Console row of item 1 to 8.
constexpr int ParameterRow(int item) {
  return 2 * item + 3;
}

void ShowParameterScreen(platform::Machine& machine, const document::FunctionSet& set);

// The prompt bar on row 21 in black on light grey, "  Try again." after the prompt when the
// entry was neither accepted nor empty. The colours stay black on light grey.
void ShowParameterPrompt(platform::Machine& machine, graphics::CommitResult result, int item,
                         const document::FunctionSet& set);

// Checks and stores the entry text of the item, redraws its row (and rows 9 and 11 after "E"),
// shows the prompt and empties the text.
graphics::CommitResult CommitParameterEntry(platform::Machine& machine, int item, std::string& text,
                                            document::FunctionSet& set);

// XMin < XMax and YMin < YMax: equal bounds get the upper one raised by 1, reversed ones are
// exchanged.
void NormaliseRanges(document::FunctionSet& set);

}  // namespace plot
