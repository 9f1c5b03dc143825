// The steps of the plot commands that the tests and the benchmarks reach on their own (see
// plot_driver.h): the set-up of the plot screen and its view, and the sampling loop of one
// curve with the sample values it walks.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "document/function_set.h"
#include "eval/evaluate.h"
#include "graphics/world_canvas.h"
#include "platform/colour.h"

namespace platform {
class Keyboard;
class Machine;
}  // namespace platform

namespace plot {

// Graphics mode, page 1 cleared and shown, the colour, the legend text style (font 2, scale 1)
// in `layout` and the plot view of the set's coordinate system in `view`.
void PreparePlot(platform::Machine& machine, graphics::ViewMapping& view,
                 graphics::ScreenLayout& layout, const document::FunctionSet& set,
                 platform::Colour colour);

// Plot area and window of each coordinate system, then RecomputeView.
void SetRectangularView(graphics::ViewMapping& view, double xmin, double ymin, double xmax,
                        double ymax);
void SetPolarView(graphics::ViewMapping& view, double r);
void SetEllipticalView(graphics::ViewMapping& view, double q);

// Q: the half-height of the ellipse mu = R, (FociDistance / 2) x Sinh(R).
double EllipticalHalfHeight(const document::PlotParameters& plot);

// X(x), F(x) and G(x) at the samples of one set, sample k (counted from 0 at XMin) at index k,
// and H(x) made from the F and G of the same sample. Every curve of a plot command walks the
// same samples, so each of X, F and G is evaluated once at each (and once for two of them
// defined alike, as X and F are in x against x), and each function's form is prepared once
// for the whole plot; the storage is reserved for the expected samples at the start, never
// per sample.
class SampleValues {
 public:
  explicit SampleValues(const document::FunctionSet& set);
  // The value of `function` at sample k, which is x; each function's samples are asked for in
  // order from 0 on.
  double At(document::Function function, std::size_t k, double x);
  // The pixel of the progress line's point k, the world point `p` on `view`: every curve of
  // the plot puts point k at the same place, so it is mapped once. Asked for in order from 0.
  graphics::PixelPoint ProgressPixel(std::size_t k, graphics::WorldPoint p,
                                     const graphics::ViewMapping& view);

 private:
  double Stored(document::Function function, std::size_t k, double x);
  document::Combination combination_;
  std::array<eval::PreparedFunction, 3> functions_;  // F, G, X
  std::array<std::vector<double>, 3> values_;
  std::array<std::size_t, 3> shared_;  // the values_ each of F, G and X takes its values from
  std::vector<graphics::PixelPoint> progress_;
};

// The sampling loop on the canvas's plot view, with the progress line under the plot area; it
// ends early when a key is waiting. Parameters that PlotParameterProblem refuses draw nothing.
// The drawing colour is black afterwards.
void DrawCurve(const graphics::WorldCanvas& canvas, platform::Keyboard& keyboard,
               document::Function function, const document::FunctionSet& set, SampleValues& values);

}  // namespace plot
