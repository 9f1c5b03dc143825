// The trace's zoom and pan as new plot parameters. The results keep the rules of the
// plot-parameter editor: every bound is rounded to the Real48 the file keeps, below ten million
// in magnitude, each range in increasing order and not empty, the elliptical value range
// within -10 to 10, and plottable (PlotParameterProblem finds nothing); a change that would
// break one of them is refused with the reason in words and the parameters are left as they
// were.
#pragma once

#include "document/function_set.h"
#include "platform/result.h"

namespace plot {

// Zooming in halves the ranges, zooming out doubles them.
enum class ZoomDirection { In, Out };

// About the world point (cx, cy) of the cursor. In a rectangular plot both ranges are scaled
// about the point, which stays where it is on the screen; a polar or elliptical window is
// always centred on the pole or the foci, so there the value range is scaled about 0 and the x
// range, the parameter's, is kept.
platform::Result<document::PlotParameters> Zoomed(const document::PlotParameters& plot, double cx,
                                                  double cy, ZoomDirection direction);

// The x range moved by half its width to the right or the left.
enum class PanDirection { Left, Right };
platform::Result<document::PlotParameters> Panned(const document::PlotParameters& plot,
                                                  PanDirection direction);

}  // namespace plot
