#include "platform/program_exit.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"
#include "platform/machine.h"

namespace platform {
namespace {

// A host that only counts how often it is told that the program ended.
class EndCountingHost final : public Host {
 public:
  int ended = 0;
  void Attach(ShownScreen&) override {}
  platform::Status OpenDisplay() override { return platform::Status::Ok(); }
  int ReadKey() override { return KeyEnter; }
  bool KeyWaiting() override { return false; }
  TimeOfDay Now() override { return {}; }
  void PauseMs(int) override {}
  void ProgramEnded() override { ++ended; }
};

struct ProgramExitTest : ::testing::Test {
  EndCountingHost host;
  DiskFileSystem fs;
  Machine machine{host, fs};
};

TEST_F(ProgramExitTest, EndProgramWritesTheReportOnTheConsoleAndStandardErrorThenExits) {
  machine.console.WriteLine("before");
  ::testing::internal::CaptureStderr();
  int status = -1;
  try {
    EndProgram(machine.console, "I/O error 5: open, on PWCAL.DAT", 5);
  } catch (const ProgramExit& exit) {
    status = exit.status;
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "I/O error 5: open, on PWCAL.DAT\n");
  EXPECT_EQ(status, 5);
  const std::string text = machine.console.Text();
  EXPECT_EQ(text.substr(81, 32), "I/O error 5: open, on PWCAL.DAT ");
  // The report ends its line: the cursor waits at the start of the next one.
  EXPECT_EQ(machine.console.CursorColumn(), 1);
  EXPECT_EQ(machine.console.CursorRow(), 3);
}

TEST_F(ProgramExitTest, RunToEndGivesTheExitStatusAndTellsTheHostOnce) {
  struct Case {
    const char* what;
    void (*program)(Machine&);
    int status;
  };
  const Case cases[] = {
      {"returns", [](Machine&) {}, 0},
      {"exits", [](Machine&) { throw ProgramExit{101}; }, 101},
      {"exits with 0", [](Machine&) { throw ProgramExit{0}; }, 0},
  };
  for (const Case& c : cases) {
    host.ended = 0;
    EXPECT_EQ(RunToEnd(machine, c.program), c.status) << c.what;
    EXPECT_EQ(host.ended, 1) << c.what;
  }
}

}  // namespace
}  // namespace platform
