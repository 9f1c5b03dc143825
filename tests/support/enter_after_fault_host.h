// EnterAfterFaultHost: a host that passes everything on to another one, except that the first
// key the program reads after the file system's fault is Enter, the key that a shown I/O error
// report waits for, followed by the keys of `afterwards` (plain codes, one a character) in place
// of the rest of the other host's keys, which were meant for a run without the fault. It keeps
// the console as it was when Enter was asked for, so a test can see the report the user saw.
#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "platform/host.h"
#include "platform/keyboard.h"
#include "support/faulty_file_system.h"

namespace testsupport {

class EnterAfterFaultHost final : public platform::Host {
 public:
  EnterAfterFaultHost(platform::Host& inner, const FaultyFileSystem& faulty, std::string afterwards)
      : inner_(inner), faulty_(faulty), afterwards_(std::move(afterwards)) {}

  // Whether Enter was given, and the console's 25 rows when the program asked for it.
  bool Answered() const { return answered_; }
  const std::string& ReportScreen() const { return reportScreen_; }

  void Attach(platform::ShownScreen& screen) override {
    screen_ = &screen;
    inner_.Attach(screen);
  }
  platform::Status OpenDisplay() override { return inner_.OpenDisplay(); }
  int ReadKey() override {
    if (faulty_.FaultHappened() && !answered_) {
      answered_ = true;
      reportScreen_ = screen_->ConsoleText();
      return platform::KeyEnter;
    }
    if (answered_ && next_ < afterwards_.size()) {
      return static_cast<unsigned char>(afterwards_[next_++]);
    }
    return inner_.ReadKey();
  }
  bool KeyWaiting() override { return inner_.KeyWaiting(); }
  platform::TimeOfDay Now() override { return inner_.Now(); }
  void PauseMs(int milliseconds) override { inner_.PauseMs(milliseconds); }
  void ProgramEnded() override { inner_.ProgramEnded(); }

 private:
  platform::Host& inner_;
  const FaultyFileSystem& faulty_;
  platform::ShownScreen* screen_ = nullptr;
  std::string afterwards_;
  std::size_t next_ = 0;
  bool answered_ = false;
  std::string reportScreen_;
};

}  // namespace testsupport
