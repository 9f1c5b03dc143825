/*
 * Checks how a program ends. EndProgram must put its message both on the console and on standard
 * error and then leave by throwing ProgramExit, and RunToEnd must turn either a plain return or
 * that exception into one exit status.
 */
#include "platform/program_exit.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/machine.h"
#include "support/test_machine.h"

namespace platform {
namespace {

struct ProgramExitTest : ::testing::Test {
  testsupport::TestMachine rig;
  Machine& machine = rig.machine;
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
  // A console row takes 81 characters in the text, 80 columns and a line end, so offset 81 starts
  // row 2. The message has 31 characters and the 32nd is a blank.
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
    // The cases share one rig, so the host's count is compared as a difference.
    const int endsBefore = rig.host.ProgramEnds();
    EXPECT_EQ(RunToEnd(machine, c.program), c.status) << c.what;
    EXPECT_EQ(rig.host.ProgramEnds() - endsBefore, 1) << c.what;
  }
}

}  // namespace
}  // namespace platform
