// TestHost: the tests' one host. Its keys and its virtual clock are the headless host's
// (headless_host.h): keys typed in the replay tool's notation or added one by one, handed over
// when the program waits for one. On top of that it keeps what the script asks for: {shot p},
// {text t} and {readout r} keep the page shown, the console's rows and the trace's read-out
// band in memory, in order, and their file names are not used. A test may set, before the run:
// - onKeyTest, called at every test for a waiting key (the plot and its frames test before
//   each drawing step), to watch the steps go by or count them;
// - onRead, asked at every key read before the queue: a key it gives is handed over instead;
// - keepPagesAtPauses, to keep the shown page at every pause after the screen changed in
//   graphics mode (the slides of the timed screens; the machine must be watched);
// - bounds, for whole-program runs, which must never hang on a screen that waits for the user:
//   after `patienceMs` of virtual time (or `pollPatience` tests for a waiting key) without a
//   key being read, the next key counts as pressed, as a user watching a slide show would
//   press one; with no key left the run ends then as if the program had waited for one (status
//   125). A run that reads `maxKeys` keys, or still reads no key for `idleLimitMs`, is stopped
//   (status 124); if keys were left at the idle limit, the program ignored them: a hang;
// - refill, which tops the keys up when they run out, and may look at the machine to choose
//   keys for the screen shown;
// - displayFailure, the reason OpenDisplay gives (empty: the display opens).
// The machine served is made after its host, and told to it by Watch.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hosts/headless_host.h"
#include "hosts/key_script.h"
#include "platform/host.h"
#include "platform/machine.h"
#include "platform/page.h"
#include "platform/program_exit.h"
#include "platform/result.h"

namespace testsupport {

// The status of a run that passed one of its bounds, as the replay tool's time-out.
constexpr int StoppedStatus = 124;

struct RunBounds {
  std::uint64_t maxKeys = 1'000'000;
  std::uint64_t patienceMs = 3'000;
  std::uint64_t pollPatience = 100'000;
  std::uint64_t idleLimitMs = 600'000;
};

class TestHost final : public platform::Host {
 public:
  using Refill = std::function<void(platform::Machine&, TestHost&)>;

  explicit TestHost(std::uint64_t startMs = hosts::NoonMs) : keys_(startMs), lastKeyMs_(startMs) {}

  // The keys of a script in the replay tool's notation, with its {shot}, {text} and {readout}
  // steps. A script that does not parse is refused, with the steps before the one that is
  // wrong added; so is one that asks for a picture file, with its other steps added.
  platform::Status Type(std::string_view script) {
    bool pictureFile = false;
    const platform::Status parsed = hosts::ParseKeyScript(
        script, [&](hosts::ScriptStep::Kind kind, int code, std::string_view) {
          pictureFile = pictureFile || !Add(kind, code);
        });
    if (!parsed || !pictureFile) return parsed;
    return platform::Status::Fail("the test host writes no picture files");
  }
  void AddKey(int code) { keys_.AddKey(code); }
  void AddBusyKey(int code) { keys_.AddBusyKey(code); }
  void AddText(const std::string& text) { keys_.AddText(text); }
  void AddAction(hosts::HeadlessHost::Action action) { keys_.AddAction(std::move(action)); }
  bool KeysLeft() const { return keys_.KeysLeft(); }
  std::uint64_t KeysRead() const { return keysRead_; }
  std::uint64_t VirtualMilliseconds() const { return keys_.VirtualMilliseconds(); }
  // How often the host was told that the program ended.
  int ProgramEnds() const { return programEnds_; }
  // Stopped by the idle limit while keys were left.
  bool Hung() const { return hung_; }

  void Watch(platform::Machine& machine) { machine_ = &machine; }

  std::function<void()> onKeyTest;
  std::function<std::optional<int>(platform::ShownScreen&)> onRead;
  bool keepPagesAtPauses = false;
  std::optional<RunBounds> bounds;
  Refill refill;
  std::string displayFailure;

  std::vector<platform::Page> shots;  // one a {shot}
  std::vector<std::string> texts;     // one a {text}: the console's 25 rows
  std::vector<std::string> readouts;  // one a {readout}: the band's lines, or empty
  std::vector<platform::Page> pagesAtPauses;

  void Attach(platform::ShownScreen& screen) override {
    screen_ = &screen;
    keys_.Attach(screen);
  }
  platform::Status OpenDisplay() override {
    if (!displayFailure.empty()) return platform::Status::Fail(displayFailure);
    return keys_.OpenDisplay();
  }

  int ReadKey() override {
    if (onRead) {
      if (const std::optional<int> code = onRead(*screen_)) return Read(*code);
    }
    if (!keys_.KeysLeft() && refill) refill(*machine_, *this);
    if (bounds && keysRead_ >= bounds->maxKeys) throw platform::ProgramExit{StoppedStatus};
    return Read(keys_.ReadKey());
  }

  bool KeyWaiting() override {
    if (onKeyTest) onKeyTest();
    if (keys_.KeyWaiting()) return true;
    if (!bounds) return false;
    ++polls_;
    CheckIdle();
    if (polls_ < bounds->pollPatience && Idle() < bounds->patienceMs) return false;
    if (!keys_.KeysLeft() && refill) refill(*machine_, *this);
    // Nobody is left to press a key: the run is over, as when the program waits for one.
    if (!keys_.KeysLeft()) throw platform::ProgramExit{hosts::KeysUsedUpStatus};
    return true;
  }

  platform::TimeOfDay Now() override {
    const platform::TimeOfDay now = keys_.Now();
    if (machine_ != nullptr) CheckIdle();
    return now;
  }

  void PauseMs(int milliseconds) override {
    keys_.PauseMs(milliseconds);
    CheckIdle();
    if (keepPagesAtPauses && machine_->display.GraphicsMode() &&
        screen_->Changes() != pausedChanges_) {
      pausedChanges_ = screen_->Changes();
      pagesAtPauses.push_back(screen_->Picture());
    }
  }

  void ProgramEnded() override {
    ++programEnds_;
    keys_.ProgramEnded();
  }

 private:
  // False for a step it does not keep.
  bool Add(hosts::ScriptStep::Kind kind, int code) {
    switch (kind) {
      case hosts::ScriptStep::Key:
        keys_.AddKey(code);
        return true;
      case hosts::ScriptStep::BusyKey:
        keys_.AddBusyKey(code);
        return true;
      case hosts::ScriptStep::Shot:
        keys_.AddAction([this](platform::ShownScreen& s) { shots.push_back(s.Picture()); });
        return true;
      case hosts::ScriptStep::Text:
        keys_.AddAction([this](platform::ShownScreen& s) { texts.push_back(s.ConsoleText()); });
        return true;
      case hosts::ScriptStep::Readout:
        keys_.AddAction(
            [this](platform::ShownScreen& s) { readouts.push_back(s.Said().Readout()); });
        return true;
      default:
        return false;
    }
  }

  int Read(int code) {
    ++keysRead_;
    lastKeyMs_ = keys_.VirtualMilliseconds();
    polls_ = 0;
    return code;
  }

  std::uint64_t Idle() const { return keys_.VirtualMilliseconds() - lastKeyMs_; }

  void CheckIdle() {
    if (!bounds || Idle() <= bounds->idleLimitMs) return;
    if (!keys_.KeysLeft() && refill) refill(*machine_, *this);
    hung_ = keys_.KeysLeft();
    throw platform::ProgramExit{StoppedStatus};
  }

  hosts::HeadlessHost keys_;
  platform::ShownScreen* screen_ = nullptr;
  platform::Machine* machine_ = nullptr;
  std::uint64_t keysRead_ = 0;
  std::uint64_t lastKeyMs_;
  std::uint64_t polls_ = 0;
  std::uint64_t pausedChanges_ = ~0ull;
  int programEnds_ = 0;
  bool hung_ = false;
};

}  // namespace testsupport
