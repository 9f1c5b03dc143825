// What the plot screens say in words (platform/screen_text.h). A plot: the command, the
// legends drawn so far (formula lines, H's combination line, the formula of X) and the ranges of
// the plot parameters, or the line that says why it cannot be plotted. The plot-parameter
// editor: the line of the item selected with its value, and its prompt. The calibration:
// one sentence. Each with its keys, one "key: what it does" a line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/function_set.h"
#include "plot/plot_driver.h"

namespace plot {

// "Plot F(x)", "Plot G(x)", "Plot H(x)" or "Plot F(x) and G(x)", as the menu names them.
std::string_view PlotCommandName(Curves curves);
// `drawn`: the functions whose curves and legends are drawn, in order.
std::string DescribePlot(Curves curves, const document::FunctionSet& set,
                         const std::vector<document::Function>& drawn);
constexpr std::string_view PlotDrawingKeys = "Any key: stop the drawing\n";
constexpr std::string_view PlotKeys =
    "Enter: return to the menu\n"
    "Left, Right, Up, Down, Home, End: trace the curves\n"
    "Other keys: typed on the screen until Enter\n";

// Whether the prompt ends in "Try again.", after an entry the editor refused.
enum class PromptNote : std::uint8_t { None, TryAgain };
std::string DescribeParameterEditor(const document::FunctionSet& set, int item, PromptNote note);
constexpr std::string_view ParameterEditorKeys =
    "Up, Down: choose a parameter, storing the value typed\n"
    "Right: the next parameter, storing the value typed\n"
    "Digits, signs, point, E, P, R: type a value\n"
    "Backspace or Left: erase the last character typed\n"
    "Enter: store the value typed; with nothing typed, return to the menu\n"
    "Escape: store the value typed and return to the menu\n";

constexpr std::string_view CalibrationDescription =
    "Screen calibration: use the arrow keys to make the ellipse circular, then press the enter "
    "key to return to the menu.\n";
constexpr std::string_view CalibrationKeys =
    "Left, Right: change the width of the ellipse\n"
    "Up, Down: change the height of the ellipse\n"
    "Enter or Escape: keep the calibration and return to the menu\n";

}  // namespace plot
