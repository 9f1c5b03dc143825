// The plot-parameter editor: a text-console form in white on brown listing the seven plot
// parameters of the set (items 1 to 7 on rows 5 to 17, item i on row 2i + 3, labels from
// column 11, values from column 54) and an eighth line that returns to the menu. The arrow
// keys choose an item, typed characters collect in its entry field (columns 66 to 80), and the
// text is checked and stored at Enter, Escape, a move or the tenth character; the prompt bar
// on row 21 says what the item takes. On leaving, both ranges are put in increasing order.
// Values are stored as the Real48 values the file keeps.
#pragma once

#include <optional>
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

// The label of item 1 to 8 and its value text ("" for item 8).
std::string_view ParameterLabel(int item);
std::string ParameterValueText(const document::FunctionSet& set, int item);
// The prompt of item 1 to 8; items 3 and 4 follow the set's Coordinates.
std::string_view ParameterPrompt(int item, const document::FunctionSet& set);

// A decimal number with an optional sign and digits on both sides of an optional point, below
// 10000000 in magnitude; nothing when the text is not accepted.
std::optional<double> ParseParameterNumber(std::string_view text);

}  // namespace plot
