/*
 * Turns the trace's numbers into words without touching screen or state. PointText builds the
 * whole line, passing x to NumberText and the values through ValueText, which puts the undefined
 * case ahead of the number format.
 */
#include "plot/trace_readout.h"

#include <cstdio>

namespace plot {

using document::CoordinateSystem;
using document::Function;

std::string NumberText(double v) {
  // Minus zero compares equal to 0 here, so it never reaches the format, which would print "-0".
  if (v == 0) return "0";
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", v);
  return text;
}

std::string_view CurveName(Function function) {
  switch (function) {
    case Function::F:
      return "F";
    case Function::G:
      return "G";
    case Function::H:
      return "H";
    default:
      return "X";
  }
}

std::string ValueText(double v) {
  return v == document::NoValue ? "undefined" : NumberText(v);
}

std::string PointText(CoordinateSystem coordinates, Function function, double x, double u,
                      double y) {
  std::string text = "x = " + NumberText(x);
  switch (coordinates) {
    case CoordinateSystem::Polar:
      return text + "  angle = " + ValueText(u) + "  radius = " + ValueText(y);
    case CoordinateSystem::Elliptical:
      return text + "  mu = " + ValueText(y) + "  nu = " + ValueText(u);
    default:
      // The texts are compared, not the doubles: with x = 1 and u = 1.00000000001 both read "1"
      // and X(x) is left out. An undefined u never matches, so it is shown.
      if (ValueText(u) != NumberText(x)) text += "  X(x) = " + ValueText(u);
      return text + "  " + std::string(CurveName(function)) + "(x) = " + ValueText(y);
  }
}

}  // namespace plot
