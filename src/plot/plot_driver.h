// The plot commands: F, G, H with F and G, or F with G drawn on graphics page 1 in the set's
// coordinate system (rectangular, polar with the function value as radius and X(x) as angle in
// radians, elliptical with the value as mu and X(x) as nu), over the coordinate
// frame, each curve followed by its legend. Curves are sampled by repeated addition of
// dx = (XMax - XMin) / PointCount from XMin on, up to and including the first sample past XMax;
// NoValue lifts the pen and segments with an end outside the window are left out whole. A key
// waiting during sampling ends the curve and the remaining curves; the command then reads a
// line (echoed on the plot screen) and returns in text mode.
//
// Plot parameters that cannot be sampled or mapped (read from a file made elsewhere: no
// points, an empty x range, a step too small to move x, a window without height, a range or a
// foci distance of a size the plot-parameter editor refuses) are refused:
// the plot screen shows one line naming the parameter, and Enter returns to the menu.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "document/function_set.h"
#include "graphics/world_canvas.h"
#include "platform/colour.h"

namespace platform {
class Machine;
}  // namespace platform

namespace plot {

constexpr platform::Colour FrameColour = platform::Colour::LightRed;

// What a plot command draws: F, G, F with G and H, or F with G.
enum class Curves { F, G, FGAndH, FAndG };

// Whether the set's plot ranges are those the command started with, or the trace's zoom changed
// them (the caller then saves the set).
enum class PlotOutcome { RangesKept, RangesChanged };

// The whole command, on a copy of the view. While it waits for its line, the arrows, Home and
// End start the trace (trace.h), whose zoom may change the set's ranges.
PlotOutcome PlotCommand(platform::Machine& machine, graphics::ViewMapping view, Curves curves,
                        document::FunctionSet& set);

// What a plot put on the screen: the plot view it drew with and the functions whose curves it
// drew, in order (none when the parameters were refused; fewer than asked when a key ended the
// drawing early).
struct DrawnPlot {
  graphics::ViewMapping View;
  std::vector<document::Function> Functions;
};
// The plot without its closing wait: page 1 prepared and shown, the frame and the curves with
// their legends.
DrawnPlot DrawPlot(platform::Machine& machine, graphics::ViewMapping view, Curves curves,
                   const document::FunctionSet& set);

// The world point of a sample whose X(x) is u and whose value is y, in the set's coordinate
// system; nothing where the plot leaves the sample out (either undefined, the value beyond the
// window's top in magnitude in a polar or elliptical plot, the point outside the window).
std::optional<graphics::WorldPoint> CurvePoint(const graphics::ViewMapping& view,
                                               const document::PlotParameters& plot, double u,
                                               double y);

// R: the largest radius the y range allows, max(|YMax|, |YMin|).
double PolarRadius(const document::PlotParameters& plot);

// Why the parameters cannot be plotted, as the line the plot screen shows; empty when they
// can. The x samples are stepped through as DrawCurve steps them (without evaluating), so a
// step that stops moving x anywhere in the range is found.
std::string_view PlotParameterProblem(const document::PlotParameters& plot);

}  // namespace plot
