// Raster services on one page: a long polyline, a fill of the whole screen, a page of text.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "platform/display.h"
#include "platform/font.h"
#include "platform/painter.h"
#include "platform/rounding.h"

namespace {

// A plotted curve: 1000 chords of a sine across the screen, in 1- and 3-pixel lines.
void BM_Polyline1000Segments(benchmark::State& state) {
  platform::Display display;
  platform::Painter painter(display);
  painter.ResetState();
  painter.SetLineThickness(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    painter.MoveTo(0, 175);
    for (int i = 1; i <= 1000; ++i) {
      const double t = i / 1000.0;
      painter.LineTo(platform::RoundToInt(639 * t),
                     platform::RoundToInt(175 + 160 * std::sin(40 * t)));
    }
    benchmark::DoNotOptimize(display.PageAt(0).Pixels().data());
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Polyline1000Segments)->Arg(1)->Arg(3);

// The title's brown background: one seed fills all 640 x 350 pixels.
void BM_FullScreenFloodFill(benchmark::State& state) {
  platform::Display display;
  platform::Painter painter(display);
  painter.ResetState();
  platform::Colour colour = platform::Colour::Green;
  for (auto _ : state) {
    colour = colour == platform::Colour::Green ? platform::Colour::Brown : platform::Colour::Green;
    painter.SetFill(platform::FillPattern::Solid, colour);
    painter.FloodFill(320, 175, platform::Colour::Blue);
    benchmark::DoNotOptimize(display.PageAt(0).Pixels().data());
  }
  state.SetItemsProcessed(state.iterations() * platform::ScreenWidth * platform::ScreenHeight);
}
BENCHMARK(BM_FullScreenFloodFill);

// A screenful of editor-sized text in the small stroked font.
void BM_SmallFontText100Lines(benchmark::State& state) {
  platform::Display display;
  platform::Painter painter(display);
  painter.ResetState();
  painter.SetFont(platform::FontFace::Small);
  painter.SetCharSize(23, 17, 23, 17);
  painter.SetTextAlign(platform::HorizontalAlign::Left, platform::VerticalAlign::Centre);
  const std::string line = "F(x) = {2x^3/1 + -1.25x^1/2 + 0.5x^0/1} 0123456789";
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) painter.TextAt(4, 4 + (i * 346) / 100, line);
    benchmark::DoNotOptimize(display.PageAt(0).Pixels().data());
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_SmallFontText100Lines);

}  // namespace
