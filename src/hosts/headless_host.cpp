#include "hosts/headless_host.h"

#include <algorithm>

#include "platform/program_exit.h"

namespace hosts {

namespace {

constexpr std::uint64_t MillisecondsPerDay = 24ull * 3600 * 1000;

}  // namespace

void HeadlessHost::AddKey(int code) {
  steps_.push_back(Step{Step::Key, code & 255, {}});
}

void HeadlessHost::AddBusyKey(int code) {
  steps_.push_back(Step{Step::BusyKey, code & 255, {}});
}

void HeadlessHost::AddAction(Action action) {
  steps_.push_back(Step{Step::Act, 0, std::move(action)});
}

void HeadlessHost::AddText(const std::string& text) {
  for (const char c : text) AddKey(static_cast<unsigned char>(c));
}

bool HeadlessHost::KeysLeft() const {
  return std::any_of(steps_.begin(), steps_.end(),
                     [](const Step& step) { return step.kind != Step::Act; });
}

int HeadlessHost::ReadKey() {
  RunPendingActions();
  if (steps_.empty()) throw platform::ProgramExit{KeysUsedUpStatus};
  const int code = steps_.front().code;
  steps_.pop_front();
  return code;
}

// Actions still waiting for the next read do not hide a busy key behind them: the key counts
// as pressed now, and the actions run when the program reads it.
bool HeadlessHost::KeyWaiting() {
  const auto next = std::find_if(steps_.begin(), steps_.end(),
                                 [](const Step& step) { return step.kind != Step::Act; });
  return next != steps_.end() && next->kind == Step::BusyKey;
}

platform::TimeOfDay HeadlessHost::Now() {
  const std::uint64_t ms = milliseconds_ % MillisecondsPerDay;
  ++milliseconds_;
  const auto hundredths = static_cast<long>(ms / 10);
  return platform::TimeOfDay{
      static_cast<int>(hundredths / 360000), static_cast<int>(hundredths / 6000 % 60),
      static_cast<int>(hundredths / 100 % 60), static_cast<int>(hundredths % 100)};
}

void HeadlessHost::PauseMs(int milliseconds) {
  if (milliseconds > 0) milliseconds_ += static_cast<std::uint64_t>(milliseconds);
}

void HeadlessHost::ProgramEnded() {
  RunPendingActions();
}

void HeadlessHost::RunPendingActions() {
  while (!steps_.empty() && steps_.front().kind == Step::Act) {
    // Taken off the queue first, so an action that ends the program cannot run twice.
    const Action action = std::move(steps_.front().action);
    steps_.pop_front();
    action(*screen_);
  }
}

}  // namespace hosts
