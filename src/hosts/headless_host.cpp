#include "hosts/headless_host.h"

#include "platform/keyboard.h"
#include "platform/program_exit.h"

namespace hosts {

namespace {

constexpr std::uint64_t MillisecondsPerDay = 24ull * 3600 * 1000;

}  // namespace

void HeadlessHost::AddKey(int code) {
  codes_.push_back(static_cast<std::uint8_t>(code & 255));
  ++keysAdded_;
}

void HeadlessHost::AddBusyKey(int code) {
  marks_.push_back(Mark{keysAdded_, true, {}});
  AddKey(code);
}

void HeadlessHost::AddAction(Action action) {
  marks_.push_back(Mark{keysAdded_, false, std::move(action)});
}

void HeadlessHost::AddText(const std::string& text) {
  for (const char c : text) AddKey(static_cast<unsigned char>(c));
}

bool HeadlessHost::KeysLeft() const {
  return !codes_.empty();
}

// The second code of an extended key is looked at only when it is queued already, so a key
// whose codes were queued apart reaches the program as it did.
int HeadlessHost::ReadKey() {
  for (;;) {
    const int code = TakeCode();
    const bool extended = code == platform::KeyExtended && !codes_.empty();
    if (!keyHelp_.empty()) {
      if (extended) TakeCode();
      keyHelp_.clear();
    } else if (extended && codes_.front() == platform::KeyF1) {
      TakeCode();
      keyHelp_ = KeyHelpText(screen_->Said().Keys());
    } else {
      return code;
    }
  }
}

int HeadlessHost::TakeCode() {
  RunPendingActions();
  if (codes_.empty()) throw platform::ProgramExit{KeysUsedUpStatus};
  const int code = codes_.front();
  codes_.pop_front();
  if (!marks_.empty() && marks_.front().busy && marks_.front().key == keysRead_) marks_.pop_front();
  ++keysRead_;
  return code;
}

// Actions still waiting for the next read do not hide a busy key behind them: the key counts
// as pressed now, and the actions run when the program reads it.
bool HeadlessHost::KeyWaiting() {
  if (codes_.empty()) {
    if (askedWithoutKeysMs_ == 0) askedWithoutKeysMs_ = milliseconds_;
    if (milliseconds_ - askedWithoutKeysMs_ >= BusyWithoutKeysMs) {
      endedBusy_ = true;
      throw platform::ProgramExit{KeysUsedUpStatus};
    }
    return false;
  }
  for (const Mark& mark : marks_) {
    if (mark.key != keysRead_) return false;
    if (mark.busy) return true;
  }
  return false;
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
  while (!marks_.empty() && !marks_.front().busy && marks_.front().key == keysRead_) {
    // Taken off the queue first, so an action that ends the program cannot run twice.
    const Action action = std::move(marks_.front().action);
    marks_.pop_front();
    try {
      action(*screen_);
    } catch (const platform::ProgramExit&) {
      // An action that ends the program ends the script: nothing after it runs.
      marks_.clear();
      codes_.clear();
      throw;
    }
  }
}

}  // namespace hosts
