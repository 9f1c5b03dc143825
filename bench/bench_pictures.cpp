// What pictures cost. The copy of a page that F12 takes before it writes on its own thread;
// the densest screen, "N" of the three waves at PointCount 1001 (F, G and
// H over the X axis, as bench_plot draws them), written as SVG, PDF and the 1280 x 960 PNG, each
// with its size in bytes; and the memory the recording of the shown page holds on the screens
// that draw the most (that plot, every slide of the pattern show, a help page, the editor),
// run through the whole program on the headless host. The whole-process cost of recording is
// in bench/compare.sh (README, "Pictures").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/program.h"
#include "bench_sets.h"
#include "document/file_list.h"
#include "document/real48.h"
#include "graphics/view_mapping.h"
#include "hosts/headless_host.h"
#include "hosts/key_script.h"
#include "hosts/picture_writer.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/painter.h"
#include "platform/program_exit.h"
#include "plot/plot_driver.h"

namespace {

// The page "N" shows when the plot is done: waves over a line, H = F + G, 1001 points.
std::unique_ptr<platform::Page> DensestPlot() {
  document::FunctionSet set = benchsets::BenchSet('R', 1001);
  graphics::ViewMapping view = benchsets::UncalibratedView();
  hosts::HeadlessHost host;
  platform::DiskFileSystem fs;
  auto machine = std::make_unique<platform::Machine>(host, fs);
  std::unique_ptr<platform::Page> shown;
  host.AddAction([&shown](platform::ShownScreen& screen) {
    shown = std::make_unique<platform::Page>(screen.Picture());
  });
  host.AddKey(platform::KeyEnter);
  plot::PlotCommand(*machine, view, plot::Curves::FGAndH, set);
  return shown;
}

void BM_DensestScreenPicture(benchmark::State& state) {
  static const std::unique_ptr<platform::Page> page = DensestPlot();
  const auto format = static_cast<hosts::PictureFormat>(state.range(0));
  std::vector<std::uint8_t> bytes;
  for (auto _ : state) {
    platform::Result<std::vector<std::uint8_t>> encoded = hosts::EncodePicture(*page, format);
    if (!encoded) {
      state.SkipWithError("encoding failed");
      break;
    }
    bytes = std::move(encoded).Value();
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetLabel(hosts::PictureExtension(format));
  state.counters["bytes"] = static_cast<double>(bytes.size());
  state.counters["primitives"] = static_cast<double>(page->Recorded().Primitives().size());
  state.counters["recording_bytes"] = static_cast<double>(page->Recorded().Bytes());
}
BENCHMARK(BM_DensestScreenPicture)
    ->Arg(static_cast<int>(hosts::PictureFormat::Svg))
    ->Arg(static_cast<int>(hosts::PictureFormat::Pdf))
    ->Arg(static_cast<int>(hosts::PictureFormat::Png))
    ->Unit(benchmark::kMillisecond);

// A page whose recording is at its limit: short lines in every colour until it starts again
// from its pixels, then as many again.
std::unique_ptr<platform::Page> PageAtTheLimit() {
  auto display = std::make_unique<platform::Display>();
  platform::Painter painter(*display);
  std::size_t most = 0;
  for (std::size_t i = 0; i < 2 * platform::Recording::Budget; ++i) {
    painter.SetColour(platform::ColourOfIndex(static_cast<int>(1 + i % 15)));
    const int x = static_cast<int>(i * 7 % 630), y = static_cast<int>(i * 13 % 340);
    painter.Line(x, y, x + static_cast<int>(i % 9), y + static_cast<int>(i % 7));
    most = std::max(most, display->PageAt(0).Recorded().Primitives().size());
  }
  return std::make_unique<platform::Page>(display->PageAt(0));
}

// What F12 holds the window for: the copy of the shown page that the pictures are written
// from on their own thread, for the densest screen and for a recording at its limit.
void BM_CopyForThePictureWriter(benchmark::State& state) {
  static const std::unique_ptr<platform::Page> dense = DensestPlot();
  static const std::unique_ptr<platform::Page> full = PageAtTheLimit();
  const platform::Page& page = state.range(0) == 0 ? *dense : *full;
  for (auto _ : state) {
    auto copy = std::make_shared<const platform::Page>(page);
    benchmark::DoNotOptimize(copy.get());
  }
  state.SetLabel(state.range(0) == 0 ? "densest plot" : "recording at its limit");
  state.counters["primitives"] = static_cast<double>(page.Recorded().Primitives().size());
  state.counters["with_base"] = page.Recorded().Base().empty() ? 0 : 1;
}
BENCHMARK(BM_CopyForThePictureWriter)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

struct Screen {
  const char* name;
  const char* keys;  // "{shot x}" marks each moment whose shown page is measured
};

const Screen Screens[] = {
    {"pattern slides",
     "P{shot x}{busy}{enter}{shot x}{busy}{enter}{shot x}{busy}{enter}{shot x}{busy}{enter}"
     "{shot x}{busy}{enter}{shot x}{busy}{enter}{shot x}{busy}{enter}{shot x}"},
    {"help page", "B{shot x}{enter}{shot x}{enter}{shot x}"},
    {"editor", "F{shot x}{down}{down}{shot x}"},
    {"plot of 1001 points", "K{down}{down}{down}{down}1001{enter}{esc}O{shot x}"},
};

// A fresh folder holding the program's data files, the current directory while it lives.
class RunFolder {
 public:
  RunFolder() : previous_(std::filesystem::current_path()) {
    const std::filesystem::path data = std::filesystem::absolute(PLOTWELL_BENCH_DATA_DIR);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    for (const char* name : {"PWCAL.DAT", "PW_INTRO.TXT", "PW_INSTR.TXT"}) {
      std::filesystem::copy_file(data / name, dir_ / name);
    }
    std::filesystem::current_path(dir_);
  }
  ~RunFolder() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(dir_);
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path dir_ = std::filesystem::temp_directory_path() / "plotwell-bench-pictures";
};

// The largest recording of the shown page at the marked moments of one run of the program.
void BM_ScreenRecordingBytes(benchmark::State& state) {
  const Screen& screen = Screens[state.range(0)];
  std::size_t largest = 0, primitives = 0;
  for (auto _ : state) {
    state.PauseTiming();
    RunFolder folder;
    state.ResumeTiming();
    hosts::HeadlessHost host;
    const platform::Status parsed = hosts::ParseKeyScript(
        screen.keys, [&](hosts::ScriptStep::Kind kind, int code, std::string_view) {
          if (kind == hosts::ScriptStep::Key) host.AddKey(code);
          if (kind == hosts::ScriptStep::BusyKey) host.AddBusyKey(code);
          if (kind == hosts::ScriptStep::Shot) {
            host.AddAction([&](platform::ShownScreen& shown) {
              const platform::Recording& r = shown.Picture().Recorded();
              largest = std::max(largest, r.Bytes());
              primitives = std::max(primitives, r.Primitives().size());
            });
          }
        });
    if (!parsed) state.SkipWithError(parsed.Error().Reason.c_str());
    platform::DiskFileSystem fs;
    platform::Machine machine(host, fs);
    platform::RunToEnd(machine, [](platform::Machine& m) { app::RunProgram(m); });
  }
  state.SetLabel(screen.name);
  state.counters["recording_bytes"] = static_cast<double>(largest);
  state.counters["primitives"] = static_cast<double>(primitives);
}
BENCHMARK(BM_ScreenRecordingBytes)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
