/*
 * Builds the text that states in words what a plot or the plot-parameter editor shows. A plot's
 * text grows from the command name through the formula lines to the ranges, or stops after the
 * name and the reason when the parameters are refused. The editor's text joins the selected item's
 * label, value and prompt, with leader dots removed. The functions keep no state: each call
 * composes its text anew from the set it is given, so a caller asks again after a curve is added
 * or a range changes.
 */
#include "plot/plot_words.h"

#include "graphics/format_number.h"
#include "graphics/formula_words.h"
#include "platform/screen_words.h"
#include "plot/parameter_editor.h"

namespace plot {

namespace {

using graphics::FormatNumber;

// Polar plots state the derived radius as well as the y range: values from -5 to 3 read "radius up
// to 5".
std::string Ranges(const document::PlotParameters& plot) {
  std::string text;
  switch (plot.Coordinates) {
    case document::CoordinateSystem::Rectangular:
      text = "rectangular coordinates";
      break;
    case document::CoordinateSystem::Polar:
      text = "polar coordinates, radius up to " + FormatNumber(PolarRadius(plot));
      break;
    case document::CoordinateSystem::Elliptical:
      text = "elliptical coordinates, distance between foci " + FormatNumber(plot.FociDistance);
      break;
    default:
      text = "no coordinate system";
      break;
  }
  return text + "; x from " + FormatNumber(plot.XMin) + " to " + FormatNumber(plot.XMax) +
         ", function values from " + FormatNumber(plot.YMin) + " to " + FormatNumber(plot.YMax) +
         ", " + FormatNumber(plot.PointCount) + " points\n";
}

}  // namespace

std::string_view PlotCommandName(Curves curves) {
  switch (curves) {
    case Curves::F:
      return "Plot F(x)";
    case Curves::G:
      return "Plot G(x)";
    case Curves::FGAndH:
      return "Plot H(x)";
    case Curves::FAndG:
      return "Plot F(x) and G(x)";
  }
  // Reached only by a value that is none of the enumerators, which yields an empty name.
  return {};
}

std::string DescribePlot(Curves curves, const document::FunctionSet& set,
                         const std::vector<document::Function>& drawn) {
  std::string text = std::string(PlotCommandName(curves)) + "\n";
  const std::string_view problem = PlotParameterProblem(set.Plot);
  // Refused parameters end the text here, so no ranges are stated for a plot that cannot exist.
  if (!problem.empty()) return text + std::string(problem) + "\n";
  for (const document::Function function : drawn)
    text += graphics::FormulaWords(function, set) + "\n";
  // X is not a curve in the list; its formula follows once at least one curve is there for it to
  // belong to.
  if (!drawn.empty()) text += graphics::FormulaWords(document::Function::X, set) + "\n";
  return text + Ranges(set.Plot);
}

std::string DescribeParameterEditor(const document::FunctionSet& set, int item, PromptNote note) {
  std::string line(ParameterLabel(item));
  line += ParameterValueText(set, item);
  std::string prompt(ParameterPrompt(item, set));
  if (note == PromptNote::TryAgain) prompt += "  Try again.";
  return "First, select a parameter by using the arrow keys.\nNext, enter a value for that "
         "parameter:\nselected: " +
         platform::WithoutLeaderDots(line) + "\n" + platform::WithoutLeaderDots(prompt) + "\n";
}

}  // namespace plot
