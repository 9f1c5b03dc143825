// EnterAfterFault: the answer to a failed file step's report on a test host (test_host.h). The
// first key the program reads after the file system's fault is Enter, the key that a shown I/O
// error report waits for, followed by the keys of `afterwards` (plain codes, one a character)
// in place of the rest of the host's keys, which were meant for a run without the fault. It
// keeps the console as it was when Enter was asked for, so a test can see the report the user
// saw. It answers through the host's onRead, and must outlive the run.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "platform/host.h"
#include "platform/keyboard.h"
#include "support/faulty_file_system.h"
#include "support/test_host.h"

namespace testsupport {

class EnterAfterFault {
 public:
  EnterAfterFault(TestHost& host, const FaultyFileSystem& faulty, std::string afterwards)
      : faulty_(faulty), afterwards_(std::move(afterwards)) {
    host.onRead = [this](platform::ShownScreen& screen) { return Next(screen); };
  }
  EnterAfterFault(const EnterAfterFault&) = delete;
  EnterAfterFault& operator=(const EnterAfterFault&) = delete;

  // Whether Enter was given, and the console's 25 rows when the program asked for it.
  bool Answered() const { return answered_; }
  const std::string& ReportScreen() const { return reportScreen_; }

 private:
  std::optional<int> Next(platform::ShownScreen& screen) {
    if (faulty_.FaultHappened() && !answered_) {
      answered_ = true;
      reportScreen_ = screen.ConsoleText();
      return platform::KeyEnter;
    }
    if (answered_ && next_ < afterwards_.size()) {
      return static_cast<unsigned char>(afterwards_[next_++]);
    }
    return std::nullopt;
  }

  const FaultyFileSystem& faulty_;
  std::string afterwards_;
  std::size_t next_ = 0;
  bool answered_ = false;
  std::string reportScreen_;
};

}  // namespace testsupport
