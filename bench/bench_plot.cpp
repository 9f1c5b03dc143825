// The plot command as the user feels it: "N" on the headless host (graphics mode, the frame,
// F, G and H of 1000 points each with their legends, the closing Enter), once per coordinate
// system; beside it the evaluation alone of the same 3000 samples, as the plot asks for it,
// and the sampling loop alone (evaluation, mapping, lines) per sample and function.
#include <benchmark/benchmark.h>

#include "bench_sets.h"
#include "document/file_list.h"
#include "document/real48.h"
#include "eval/evaluate.h"
#include "graphics/view_mapping.h"
#include "hosts/headless_host.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "plot/plot_driver.h"
#include "plot/plot_driver_internal.h"

namespace {

using benchsets::BenchSet;
using benchsets::UncalibratedView;
using document::FunctionSet;

constexpr int Points = 1000;

void BM_PlotCommandN(benchmark::State& state) {
  FunctionSet set = BenchSet(static_cast<char>(state.range(0)), Points);
  const graphics::ViewMapping view = UncalibratedView();
  hosts::HeadlessHost host;
  platform::DiskFileSystem fs;
  platform::Machine machine(host, fs);
  for (auto _ : state) {
    host.AddKey(platform::KeyEnter);
    plot::PlotCommand(machine, view, plot::Curves::FGAndH, set);
    benchmark::DoNotOptimize(machine.display.PageAt(1).Pixels().data());
  }
}
BENCHMARK(BM_PlotCommandN)->Arg('R')->Arg('P')->Arg('E')->Unit(benchmark::kMicrosecond);

// The evaluation the three curves of "N" make, through the samples they share: X(x), F(x) and
// G(x) once at every sample, and H(x) from that sample's F and G.
void BM_EvaluateNSamples(benchmark::State& state) {
  const FunctionSet set = BenchSet(static_cast<char>(state.range(0)), Points);
  const document::PlotParameters& p = set.Plot;
  const double dx = (p.XMax - p.XMin) / p.PointCount;
  for (auto _ : state) {
    plot::SampleValues values(set);
    for (const document::Function function :
         {document::Function::F, document::Function::G, document::Function::H}) {
      double x = p.XMin - dx;
      std::size_t k = 0;
      do {
        x += dx;
        benchmark::DoNotOptimize(values.At(document::Function::X, k, x));
        benchmark::DoNotOptimize(values.At(function, k, x));
        ++k;
      } while (x <= p.XMax);
    }
  }
}
BENCHMARK(BM_EvaluateNSamples)->Arg('R')->Arg('P')->Arg('E')->Unit(benchmark::kMicrosecond);

// The sampling loop of F, G and H at PointCount 1001 on a prepared plot screen, without the
// frame and legends: the standard set (0), whose G and H leave the window at most samples, and
// the waves over a line (1), which stay inside it. The counter is the time per sample and
// function.
void BM_PlotLoop(benchmark::State& state) {
  FunctionSet set;
  if (state.range(0) == 0) {
    document::BuildStandardSet(set);
  } else {
    set = BenchSet('R', 1001);
  }
  set.Plot.PointCount = 1001;
  graphics::ViewMapping view = UncalibratedView();
  graphics::ScreenLayout layout;
  hosts::HeadlessHost host;
  platform::DiskFileSystem fs;
  platform::Machine machine(host, fs);
  plot::PreparePlot(machine, view, layout, set, plot::FrameColour);
  const double dx = (set.Plot.XMax - set.Plot.XMin) / set.Plot.PointCount;
  double samples = 0;
  for (double x = set.Plot.XMin; x <= set.Plot.XMax; x += dx) ++samples;
  for (auto _ : state) {
    plot::SampleValues values(set);
    for (const document::Function function :
         {document::Function::F, document::Function::G, document::Function::H})
      plot::DrawCurve({machine.painter, view, layout}, machine.keyboard, function, set, values);
    benchmark::DoNotOptimize(machine.display.PageAt(1).Pixels().data());
  }
  state.counters["per_sample_and_function"] =
      benchmark::Counter(3 * (samples + 1), benchmark::Counter::kIsIterationInvariantRate |
                                                benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlotLoop)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
