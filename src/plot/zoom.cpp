/*
 * Works out new ranges on a copy of the plot parameters and hands the copy back only if it passes
 * Checked. Zoomed scales the bounds and Panned shifts them, both rounding to Real48 before the
 * check, so what is tested is exactly what would be kept.
 */
#include "plot/zoom.h"

#include <cmath>

#include "document/real48.h"
#include "plot/parameter_editor.h"
#include "plot/plot_driver.h"

namespace plot {

namespace {

using document::CoordinateSystem;
using document::PlotParameters;
using document::ToReal48;

constexpr double EllipticalValueLimit = 10;

// The range lo..hi scaled by `factor` about c, in the file's precision.
void ScaleAbout(double& lo, double& hi, double c, double factor) {
  // The point c keeps its relative place: -2..6 halved about 1 gives -0.5..3.5, with c three
  // eighths of the way along both.
  lo = ToReal48(c + (lo - c) * factor);
  hi = ToReal48(c + (hi - c) * factor);
}

platform::Result<PlotParameters> Checked(const PlotParameters& plot) {
  // Written as "not below the limit" so that a NaN bound is refused too.
  const auto tooLarge = [](double v) { return !(std::fabs(v) < ParameterNumberLimit); };
  if (tooLarge(plot.XMin) || tooLarge(plot.XMax) || tooLarge(plot.YMin) || tooLarge(plot.YMax)) {
    return platform::Result<PlotParameters>::Fail("a range would reach ten million");
  }
  // After deep zooming in, rounding can bring both bounds to the same number; the strict
  // comparison catches that.
  if (!(plot.XMin < plot.XMax) || !(plot.YMin < plot.YMax)) {
    return platform::Result<PlotParameters>::Fail("a range would be too narrow");
  }
  if (plot.Coordinates == CoordinateSystem::Elliptical &&
      (plot.YMin < -EllipticalValueLimit || plot.YMax > EllipticalValueLimit)) {
    return platform::Result<PlotParameters>::Fail("the values would pass -10 to 10");
  }
  // Comes last, so the narrower reasons above are given first.
  if (!PlotParameterProblem(plot).empty()) {
    return platform::Result<PlotParameters>::Fail(
        "the x range would be too narrow to step through");
  }
  return plot;
}

}  // namespace

platform::Result<PlotParameters> Zoomed(const PlotParameters& plot, double cx, double cy,
                                        ZoomDirection direction) {
  const double factor = direction == ZoomDirection::In ? 0.5 : 2;
  PlotParameters zoomed = plot;
  if (plot.Coordinates == CoordinateSystem::Rectangular) {
    ScaleAbout(zoomed.XMin, zoomed.XMax, cx, factor);
    ScaleAbout(zoomed.YMin, zoomed.YMax, cy, factor);
  } else {
    // An elliptical range of -4..4 zooms out to -8..8, but the next step, -16..16, is refused.
    ScaleAbout(zoomed.YMin, zoomed.YMax, 0, factor);
  }
  return Checked(zoomed);
}

platform::Result<PlotParameters> Panned(const PlotParameters& plot, PanDirection direction) {
  // Half the width is taken once from the old range, so both bounds move alike: 0..10 becomes
  // 5..15 to the right, -5..5 to the left.
  const double half = (plot.XMax - plot.XMin) / 2;
  const double shift = direction == PanDirection::Right ? half : -half;
  PlotParameters panned = plot;
  panned.XMin = ToReal48(plot.XMin + shift);
  panned.XMax = ToReal48(plot.XMax + shift);
  return Checked(panned);
}

}  // namespace plot
