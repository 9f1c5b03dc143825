// The plot-parameter editor: a text-console form in white on brown listing the seven plot
// parameters of the set (items 1 to 7 on rows 5 to 17, item i on row 2i + 3, labels from
// column 11, values from column 54) and an eighth line that returns to the menu. The arrow
// keys choose an item, typed characters collect in its entry field (columns 66 to 80), and the
// text is checked and stored at Enter, Escape, a move or the tenth character; the prompt bar
// on row 21 says what the item takes. On leaving, both ranges are put in increasing order.
// Values are stored as the Real48 values the file keeps.
#pragma once

#include <string>
#include <string_view>

#include "document/file_list.h"
#include "document/function_set.h"
#include "graphics/format_number.h"
#include "platform/colour.h"

namespace platform {
class Machine;
}

namespace plot {

constexpr int ParameterItemCount = 8;
constexpr int ReturnItem = 8;
// The editor refuses numbers of this magnitude or more; the prompts name a tenth of it.
constexpr double ParameterNumberLimit = 10000000;

// The "K" command: the editor, then the set saved to the current file, every time.
void PlotParameterCommand(platform::Machine& machine, document::FunctionSet& set,
                          const document::FileNameList& list, int currentIndex);

// The whole editor; returns after Enter on an empty entry or Escape, in white on brown with
// the console cleared.
void EditPlotParameters(platform::Machine& machine, document::FunctionSet& set);

// Console row of item 1 to 8.
constexpr int ParameterRow(int item) {
  return 2 * item + 3;
}
// The label of item 1 to 8 and its value text ("" for item 8).
std::string_view ParameterLabel(int item);
std::string ParameterValueText(const document::FunctionSet& set, int item);
// The prompt of item 1 to 8; items 3 and 4 follow the set's Coordinates.
std::string_view ParameterPrompt(int item, const document::FunctionSet& set);

void ShowParameterScreen(platform::Machine& machine, const document::FunctionSet& set);
void ShowParameterRow(platform::Machine& machine, const document::FunctionSet& set, int item);
// Columns 66 to 80 of the item's row in the given colours with the text; white on brown after.
void ShowEntryField(platform::Machine& machine, std::string_view text, int item,
                    platform::Colour textColour, platform::Colour backgroundColour);
// The prompt bar on row 21 in black on light grey, "  Try again." after the prompt when the
// entry was neither accepted nor empty. The colours stay black on light grey.
void ShowParameterPrompt(platform::Machine& machine, graphics::CommitResult result, int item,
                         const document::FunctionSet& set);

// A decimal number with an optional sign and digits on both sides of an optional point, below
// 10000000 in magnitude; v is 0 when the text is not accepted.
void ParseParameterNumber(std::string_view text, double& v, bool& accepted);
// Stores an accepted number in the item's field, with the per-item rules for the point count,
// the elliptical function range and the foci distance.
void StoreParameter(int item, double v, document::FunctionSet& set);

// Checks and stores the entry text of the item, redraws its row (and rows 9 and 11 after "E"),
// shows the prompt and empties the text.
graphics::CommitResult CommitParameterEntry(platform::Machine& machine, int item, std::string& text,
                                            document::FunctionSet& set);

// XMin < XMax and YMin < YMax: equal bounds get the upper one raised by 1, reversed ones are
// exchanged.
void NormaliseRanges(document::FunctionSet& set);

}  // namespace plot
