// The trace on a finished plot of PointCount 1000 (the three curves of "N"): a cursor move (the
// plot put back from the hidden page, the cursor and the read-out band drawn again) and a zoom
// (the plot drawn again at the new ranges), timed inside the program from the moment the key is
// handed over to the moment the program waits for the next one.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "bench_sets.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/program_exit.h"
#include "plot/plot_driver.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Points = 1000;
constexpr int TimedKeys = 200;

// Hands over Right (which starts the trace), then `TimedKeys` keys from `keys` in turn, then
// Escape and Enter; adds up the time from handing over each timed key's last code to the next
// read.
class TimingHost final : public platform::Host {
 public:
  explicit TimingHost(std::string keys) : keys_(std::move(keys)) {}
  void Attach(platform::ShownScreen&) override {}
  platform::Status OpenDisplay() override { return platform::Status::Ok(); }
  bool KeyWaiting() override { return false; }
  platform::TimeOfDay Now() override { return {12, 0, 0, 0}; }
  void PauseMs(int) override {}

  void Restart() {
    handed_ = 0;
    timing_ = false;
    spent_ = {};
  }
  double Seconds() const { return std::chrono::duration<double>(spent_).count(); }

  int ReadKey() override {
    if (timing_) spent_ += Clock::now() - handedAt_;
    timing_ = false;
    const int code = Next();
    ++handed_;
    // A key's last code: a plain key, or the second code of an extended one.
    const bool timed = handed_ > 2 && handed_ <= 2 + TimedCodes() && code != platform::KeyExtended;
    if (timed) {
      timing_ = true;
      handedAt_ = Clock::now();
    }
    return code;
  }

 private:
  // Each timed key of `keys_` is one code, or two for an extended key written as 0 and its code.
  int CodesPerKey() const { return keys_[0] == 0 ? 2 : 1; }
  int TimedCodes() const { return TimedKeys * CodesPerKey(); }
  int Next() const {
    if (handed_ < 2) return handed_ == 0 ? platform::KeyExtended : platform::KeyRight;
    const int timed = handed_ - 2;
    if (timed < TimedCodes()) return static_cast<unsigned char>(keys_[timed % keys_.size()]);
    return timed == TimedCodes() ? platform::KeyEscape : platform::KeyEnter;
  }
  std::string keys_;
  int handed_ = 0;
  bool timing_ = false;
  Clock::time_point handedAt_;
  Clock::duration spent_{};
};

void RunTrace(benchmark::State& state, const std::string& keys) {
  TimingHost host(keys);
  platform::DiskFileSystem fs;
  platform::Machine machine(host, fs);
  const graphics::ViewMapping view = benchsets::UncalibratedView();
  double seconds = 0;
  for (auto _ : state) {
    document::FunctionSet set = benchsets::BenchSet(static_cast<char>(state.range(0)), Points);
    host.Restart();
    plot::PlotCommand(machine, view, plot::Curves::FGAndH, set);
    state.SetIterationTime(host.Seconds());
    seconds += host.Seconds();
  }
  // An iteration's manual time is that of all its timed keys; the counter gives one key's.
  state.counters["us_per_key"] =
      1e6 * seconds / (static_cast<double>(state.iterations()) * TimedKeys);
}

// Left and Right in turn, so the cursor stays by the middle of the range and never pans.
void BM_TraceCursorMove(benchmark::State& state) {
  RunTrace(state, std::string{0, platform::KeyRight, 0, platform::KeyLeft});
}
BENCHMARK(BM_TraceCursorMove)
    ->Arg('R')
    ->Arg('P')
    ->Arg('E')
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// + and - in turn: each draws the plot again, halving or doubling the ranges.
void BM_TraceZoom(benchmark::State& state) {
  RunTrace(state, "+-");
}
BENCHMARK(BM_TraceZoom)
    ->Arg('R')
    ->Arg('P')
    ->Arg('E')
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
