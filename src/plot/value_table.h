// The trace's table of values: a text-mode screen in white on blue with the x column and one
// column for each drawn curve, rows at the sample step centred on the cursor's x (the cursor's
// row highlighted), "undefined" where a function has no value. Up and Down scroll a row, PgUp
// and PgDn a page; Escape or Enter ends it, leaving the console reset and the screen in text
// mode for the caller to put the plot back.
#pragma once

#include <vector>

#include "document/function_set.h"
#include "plot/trace_values.h"

namespace platform {
class Machine;
}

namespace plot {

constexpr int ValueTableRows = 18;

// The rows shown when the first is `first` samples from the cursor's x (negative: to its
// left): each the x text and one value text a function, in columns.
std::vector<std::string> ValueTableLines(const CurveValues& values,
                                         const std::vector<document::Function>& functions, double x,
                                         double step, int first);

void ShowValueTable(platform::Machine& machine, const CurveValues& values,
                    const std::vector<document::Function>& functions, double x, double step);

}  // namespace plot
