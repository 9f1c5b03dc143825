// Coordinate frames and the world-to-pixel map: DrawGrid for each coordinate system on the
// standard function set's plot view, and a million WorldToPixel calls, unturned and turned.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "document/file_list.h"
#include "eval/numeric.h"
#include "graphics/graphics_mode.h"
#include "graphics/view_mapping.h"
#include "hosts/headless_host.h"
#include "platform/machine.h"
#include "plot/grid.h"

namespace {

// The plot view of the standard set drawn in `coordinates`, on the uncalibrated screen.
graphics::ViewMapping StandardPlotView(const document::PlotParameters& plot) {
  graphics::ViewMapping view;
  // The scales spread 25 units over pixel columns 0 to 639 and 17 units over rows 0 to 349, about
  // 25.6 and -20.5 pixels a unit. The Y scale is negative because rows count downward while y
  // grows upward.
  view.PixelsPerUnitX = 639.0 / 25;
  view.PixelsPerUnitY = 349.0 / -17;
  graphics::ResetView(view);
  view.AreaCentreX = 0.5 * 25;
  view.AreaCentreY = 0.4 * 17;
  // A polar plot gets a square area, 13.6 by 13.6 units, to match its square window; the others
  // get 20.4 by 13.6.
  view.AreaWidth = (plot.Coordinates == document::CoordinateSystem::Polar ? 0.8 : 1.2) * 17;
  view.AreaHeight = 0.8 * 17;
  view.Zoom = 0.85;
  // The larger absolute y bound serves as the radius: bounds of -3 and 2 give 3, so the window is
  // symmetric about the origin.
  const double r = std::max(std::fabs(plot.YMax), std::fabs(plot.YMin));
  // The height of the ellipse at a quarter turn, used by the elliptical window alone.
  const double q = eval::EllipticPoint(plot.FociDistance, r, eval::Pi / 2).y;
  if (plot.Coordinates == document::CoordinateSystem::Polar) {
    view.WindowXMin = view.WindowYMin = -r;
    view.WindowXMax = view.WindowYMax = r;
  } else if (plot.Coordinates == document::CoordinateSystem::Elliptical) {
    view.WindowXMin = -1.445 * q;
    view.WindowYMin = -q;
    view.WindowXMax = 1.445 * q;
    view.WindowYMax = q;
  } else {
    view.WindowXMin = plot.XMin;
    view.WindowYMin = plot.YMin;
    view.WindowXMax = plot.XMax;
    view.WindowYMax = plot.YMax;
  }
  graphics::RecomputeView(view);
  return view;
}

void BM_DrawGrid(benchmark::State& state) {
  document::FunctionSet set;
  document::BuildStandardSet(set);
  // The benchmark argument is the letter's character code, cast back here.
  set.Plot.Coordinates = document::CoordinateSystemNamed(static_cast<char>(state.range(0)));
  const graphics::ViewMapping view = StandardPlotView(set.Plot);
  graphics::ScreenLayout layout;
  graphics::DefaultTextStyle(layout);
  layout.Font = platform::FontFace::Small;
  layout.TextScale = 1.0;
  layout.TextColour = platform::Colour::LightRed;

  hosts::HeadlessHost host;
  platform::DiskFileSystem fs;
  platform::Machine machine(host, fs);
  graphics::EnterGraphicsMode(machine);
  for (auto _ : state) {
    // Clearing is part of the timed work, so each frame is drawn on an empty page.
    graphics::ClearGraphicsPage(machine.painter);
    machine.painter.SetColour(platform::Colour::LightRed);
    plot::DrawGrid({machine.painter, view, layout}, machine.keyboard, set,
                   platform::Colour::LightRed);
    benchmark::DoNotOptimize(machine.display.PageAt(0).Pixels().data());
  }
}
BENCHMARK(BM_DrawGrid)->Arg('R')->Arg('P')->Arg('E')->Unit(benchmark::kMicrosecond);

// One iteration is a million points on a 1000 x 1000 lattice over the window.
void BM_WorldToPixelMillion(benchmark::State& state) {
  document::FunctionSet set;
  document::BuildStandardSet(set);
  graphics::ViewMapping view = StandardPlotView(set.Plot);
  view.Rotation = static_cast<double>(state.range(0));
  // StandardPlotView has already recomputed the view for its own rotation, so the new angle needs
  // another pass.
  graphics::RecomputeView(view);
  // The steps divide the window by 1000 and the indices stop at 999, so the lattice starts on the
  // minimum edges and ends one step short of the maximum ones.
  const double dx = (view.WindowXMax - view.WindowXMin) / 1000;
  const double dy = (view.WindowYMax - view.WindowYMin) / 1000;
  constexpr int Side = 1000;
  for (auto _ : state) {
    // Summing both coordinates keeps every mapping call's result in use, so the compiler cannot
    // drop the loop.
    double sum = 0;
    for (int i = 0; i < Side; ++i) {
      const double y = view.WindowYMin + i * dy;
      for (int j = 0; j < Side; ++j) {
        const graphics::PixelPoint p = graphics::WorldToPixel({view.WindowXMin + j * dx, y}, view);
        sum += p.x + p.y;
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * Side * Side);
}
BENCHMARK(BM_WorldToPixelMillion)->Arg(0)->Arg(45)->Unit(benchmark::kMillisecond);

}  // namespace
