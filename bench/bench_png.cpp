// One PNG encoding of a typical screen: the main menu's text page (blue, with rows of
// white characters and one light grey bar) and a plot (black, grid, axes and two curves).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "platform/page.h"
#include "platform/png_writer.h"

namespace {

using platform::Page;

// Rows of 8 x 14 cells holding glyph-like strokes, as the console draws its text.
std::unique_ptr<Page> MenuScreen() {
  auto page = std::make_unique<Page>();
  page->Fill(1);
  for (int cellRow = 1; cellRow < 24; cellRow += 2) {
    for (int column = 5; column < 75; ++column) {
      bool bar = cellRow == 15 && column >= 5 && column < 33;
      for (int y = 0; y < 14; ++y) {
        for (int x = 0; x < 8; ++x) {
          int px = column * 8 + x, py = cellRow * 14 + y;
          if (bar) page->Set(px, py, 7);
          bool ink = y > 2 && y < 11 && x < 7 && ((column * 5 + x * 3 + y * y) % 4 == 0);
          if (ink) page->Set(px, py, bar ? 1 : 15);
        }
      }
    }
  }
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
  for (auto _ : state) benchmark::DoNotOptimize(platform::EncodePng(*page));
  state.counters["bytes"] = static_cast<double>(platform::EncodePng(*page).size());
}
BENCHMARK(EncodeMenu)->Unit(benchmark::kMicrosecond);

void EncodePlot(benchmark::State& state) {
  auto page = PlotScreen();
  for (auto _ : state) benchmark::DoNotOptimize(platform::EncodePng(*page));
  state.counters["bytes"] = static_cast<double>(platform::EncodePng(*page).size());
}
BENCHMARK(EncodePlot)->Unit(benchmark::kMicrosecond);

void WriteMenuFile(benchmark::State& state) {
  auto page = MenuScreen();
  for (auto _ : state)
    benchmark::DoNotOptimize(platform::WritePng("/tmp/plotwell-bench.png", *page));
}
BENCHMARK(WriteMenuFile)->Unit(benchmark::kMicrosecond);

}  // namespace
