// The words of the trace's read-out band: numbers with ten significant digits, the cursor's
// point as each coordinate system reads it, and the line of keys. Pure: text from values.
#pragma once

#include <string>
#include <string_view>

#include "document/function_set.h"

namespace plot {

// Ten significant digits, fewer when the rest would be zeros: "2", "0.5", "1.414213562",
// "-3.5e-08"; minus zero reads "0".
std::string NumberText(double v);

// NumberText, or "undefined" for NoValue.
std::string ValueText(double v);

// "F", "G" or "H".
std::string_view CurveName(document::Function function);

// The cursor's point: the parameter x, X(x) = u and the traced function's value y, as the
// set's coordinate system reads them. Rectangular: "x = 1  F(x) = 2", with "X(x) = ..." between
// them when X(x) does not read as x does; polar: "x = 1  angle = 1  radius = 2"; elliptical: "x = 1
// mu = 2 nu = 1". An undefined value or X(x) reads "undefined".
std::string PointText(document::CoordinateSystem coordinates, document::Function function, double x,
                      double u, double y);

// The band's second line: the keys of the trace, at most 80 characters.
constexpr std::string_view TraceKeyLine =
    "Z zero M min X max I meet S slope A area G go T table + - R zoom Esc";

// Every key of the trace, one "key: what it does" a line.
constexpr std::string_view TraceKeyList =
    "Left, Right: move the cursor one sample\n"
    "Home, End: the first or the last sample\n"
    "Up, Down: the next or the previous curve\n"
    "Z: the next zero to the right\n"
    "M: the next minimum to the right\n"
    "X: the next maximum to the right\n"
    "I: where the curve meets the next curve, to the right\n"
    "S: the slope at the cursor\n"
    "A: mark the cursor's x, then the integral from the mark to the cursor\n"
    "G: go to an x you type\n"
    "T: a table of values\n"
    "+, -: zoom in or out about the cursor\n"
    "R: the ranges the plot started with\n"
    "Escape: leave the trace\n"
    "Enter: back to the main menu\n";

// The keys while an x is typed after G.
constexpr std::string_view TypedXKeyList =
    "Digits, +, -, point: type the x\n"
    "Backspace: erase the last character\n"
    "Enter: the cursor goes to the x typed\n"
    "Escape: the cursor stays where it is\n";

}  // namespace plot
