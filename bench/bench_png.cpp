// One PNG encoding of a typical screen: a menu-like text page and a plot (black, grid, axes
// and two curves); and one write of the text page to a file.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "hosts/png_writer.h"
#include "platform/console.h"
#include "platform/display.h"
#include "platform/page.h"

namespace {

using platform::Page;

// A text screen as the console draws it: white on blue rows of menu text, one item on a
// light grey bar.
std::unique_ptr<Page> MenuScreen() {
  platform::Display display;
  platform::Console console(display);
  console.SetTextColour(platform::Colour::White);
  console.SetBackground(platform::Colour::Blue);
  console.Clear();
  for (int row = 6; row <= 22; row += 2) {
    console.GoTo(6, row);
    console.Write("Operating instructions .. B      Select plot parameters ........... K");
  }
  console.SetTextColour(platform::Colour::Blue);
  console.SetBackground(platform::Colour::LightGrey);
  console.GoTo(6, 16);
  console.Write("Edit F(x) ............... F ");
  auto page = std::make_unique<Page>();
  console.RenderText(*page);
  return page;
}

std::unique_ptr<Page> PlotScreen() {
  auto page = std::make_unique<Page>();
  page->Fill(0);
  for (int x = 20; x < 620; x += 40)
    for (int y = 20; y < 330; ++y) page->Set(x, y, 8);
  for (int y = 20; y < 330; y += 31)
    for (int x = 20; x < 620; ++x) page->Set(x, y, 8);
  for (int x = 20; x < 620; ++x) page->Set(x, 175, 15);
  for (int y = 20; y < 330; ++y) page->Set(320, y, 15);
  for (int x = 20; x < 620; ++x) {
    double t = (x - 320) / 60.0;
    page->Set(x, 175 - static_cast<int>(std::lround(100 * std::sin(t))), 14);
    page->Set(x, 175 - static_cast<int>(std::lround(12 * t * t / 4 - 40)), 9);
  }
  return page;
}

void EncodeMenu(benchmark::State& state) {
  auto page = MenuScreen();
  for (auto _ : state) benchmark::DoNotOptimize(hosts::EncodePng(*page));
  state.counters["bytes"] = static_cast<double>(hosts::EncodePng(*page).Value().size());
}
BENCHMARK(EncodeMenu)->Unit(benchmark::kMicrosecond);

void EncodePlot(benchmark::State& state) {
  auto page = PlotScreen();
  for (auto _ : state) benchmark::DoNotOptimize(hosts::EncodePng(*page));
  state.counters["bytes"] = static_cast<double>(hosts::EncodePng(*page).Value().size());
}
BENCHMARK(EncodePlot)->Unit(benchmark::kMicrosecond);

void WriteMenuFile(benchmark::State& state) {
  auto page = MenuScreen();
  for (auto _ : state) benchmark::DoNotOptimize(hosts::WritePng("/tmp/plotwell-bench.png", *page));
}
BENCHMARK(WriteMenuFile)->Unit(benchmark::kMicrosecond);

}  // namespace
