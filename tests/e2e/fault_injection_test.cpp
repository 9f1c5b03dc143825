// Whole-program runs in which one file step fails: for each scripted run and each kind of step,
// every step of that kind the run reaches is made to fail in turn. A step of start-up must end
// the run at once with the error's number as its status, after reporting it; a later step must
// be reported on the screen until Enter, after which the user is back on the file manager or the
// main menu, and 6 then Q ends the run with status 0. Either way every function-set file and the
// calibration file stay whole, with no temporary file behind.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/enter_after_fault.h"
#include "support/faulty_file_system.h"
#include "support/whole_program.h"

namespace {

using testsupport::FileStep;
using testsupport::RunOutcome;
using testsupport::ScratchDirectory;
using testsupport::TestHost;

struct Script {
  const char* name;
  const char* keys;  // each ends with Quit
};

// Between them they reach every file step the program takes: start-up, saving, the
// plot-parameter editor's save, every option of the file manager, calibration, both help texts.
const Script Scripts[] = {
    {"StartAndQuit", "q"},
    {"Save", "Jq"},
    {"PlotParameters", "K{enter}q"},
    {"FileManager", "I1new{enter}3old{enter}{right}{right}2{right}1two{enter}4q"},
    {"FileManagerQuit", "I{right}5I6"},
    {"Calibration", "C{enter}{up}{right}{enter}q"},
    {"HelpTexts",
     "A{enter}{enter}{enter}{enter}{enter}{enter}{enter}{enter}{enter}{enter}"
     "B{enter}{enter}{enter}{enter}{enter}{enter}{enter}{enter}{enter}{enter}{enter}{enter}q"},
};

struct Kind {
  FileStep step;
  int error;
  const char* name;
};

const Kind Kinds[] = {
    {FileStep::Open, platform::IoFileNotFound, "open"},
    {FileStep::Create, platform::IoAccessDenied, "create"},
    {FileStep::Read, platform::IoReadPastEnd, "read"},
    {FileStep::Write, platform::IoWriteFailed, "write"},
    {FileStep::Close, platform::IoWriteFailed, "close"},
    {FileStep::Delete, platform::IoAccessDenied, "delete"},
    {FileStep::Rename, platform::IoAccessDenied, "rename"},
    {FileStep::List, platform::IoPathNotFound, "directory search"},
};

void PrintTo(const Script& script, std::ostream* out) {
  *out << script.name;
}

// The console's rows as one line, so that a report wrapped at the right edge reads whole.
std::string Unwrapped(std::string text) {
  std::erase(text, '\n');
  return text;
}

struct FailedRun {
  RunOutcome outcome;
  int stepsSeen = 0;
  bool faultHappened = false;
  bool answered = false;     // the report waited for Enter
  std::string reportScreen;  // the console then
  std::vector<std::string> problems;
};

// After a reported failure the user is on the file manager (6 leaves the program) or on the
// main menu (6 is no command there, Q leaves it).
constexpr const char* QuitFromWhereTheUserIs = "6q";

// Runs the keys in a fresh directory with step `n` of the kind failing (0: none).
FailedRun RunFailing(const char* keys, const Kind& kind, int n) {
  ScratchDirectory dir;
  platform::DiskFileSystem disk;
  testsupport::FaultyFileSystem faulty(disk);
  faulty.FailStep(n, kind.error, kind.step);
  TestHost host;
  host.bounds = testsupport::RunBounds{};
  const testsupport::EnterAfterFault answering(host, faulty, QuitFromWhereTheUserIs);
  EXPECT_TRUE(host.Type(keys));
  FailedRun run;
  ::testing::internal::CaptureStderr();
  run.outcome = dir.Run(host, &faulty);
  ::testing::internal::GetCapturedStderr();
  run.stepsSeen = faulty.StepsSeen(kind.step);
  run.faultHappened = faulty.FaultHappened();
  run.answered = answering.Answered();
  run.reportScreen = answering.ReportScreen();
  run.problems = dir.Problems();
  return run;
}

class FaultInjection : public testing::TestWithParam<Script> {};

TEST_P(FaultInjection, StartUpFailuresEndTheRunLaterOnesAreReportedAndFilesStayWhole) {
  const Script& script = GetParam();
  bool reachedAny = false;
  for (const Kind& kind : Kinds) {
    SCOPED_TRACE(std::string("failing ") + kind.name);
    const FailedRun clean = RunFailing(script.keys, kind, 0);
    ASSERT_EQ(clean.outcome.status, 0) << clean.outcome.consoleText;
    ASSERT_EQ(clean.problems, std::vector<std::string>{});
    reachedAny = reachedAny || clean.stepsSeen > 0;
    // Start-up is over when the title screen waits for its first key.
    const int startUpSteps = RunFailing("", kind, 0).stepsSeen;
    const std::string report = "I/O error " + std::to_string(kind.error) + ": ";

    for (int n = 1; n <= clean.stepsSeen; ++n) {
      SCOPED_TRACE("step " + std::to_string(n) + " of " + std::to_string(clean.stepsSeen) + ", " +
                   std::to_string(startUpSteps) + " in start-up");
      const FailedRun failed = RunFailing(script.keys, kind, n);
      EXPECT_TRUE(failed.faultHappened);
      if (n <= startUpSteps) {
        EXPECT_EQ(failed.outcome.status, kind.error) << failed.outcome.consoleText;
        EXPECT_FALSE(failed.answered);
        EXPECT_NE(Unwrapped(failed.outcome.consoleText).find(report), std::string::npos)
            << failed.outcome.consoleText;
      } else {
        EXPECT_EQ(failed.outcome.status, 0) << failed.outcome.consoleText;
        EXPECT_TRUE(failed.answered);
        EXPECT_NE(Unwrapped(failed.reportScreen).find(report), std::string::npos)
            << failed.reportScreen;
      }
      EXPECT_EQ(failed.problems, std::vector<std::string>{});
    }
  }
  EXPECT_TRUE(reachedAny);
}

INSTANTIATE_TEST_SUITE_P(Scripts, FaultInjection, testing::ValuesIn(Scripts),
                         [](const testing::TestParamInfo<Script>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
