// Whole-program runs in which one file step fails: for each scripted run and each kind of step,
// every step of that kind the run reaches is made to fail in turn. The run must end at once with
// the error's number as its status, after reporting it, and leave every function-set file and
// the calibration file whole, with no temporary file behind.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/faulty_file_system.h"
#include "support/whole_program.h"

namespace {

using testsupport::BoundedHost;
using testsupport::FileStep;
using testsupport::RunOutcome;
using testsupport::ScratchDirectory;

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
     "B{enter}{enter}{enter}{enter}{enter}{enter}{enter}{enter}q"},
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

// Runs the script in a fresh directory with step `n` of the kind failing (0: none).
RunOutcome RunFailing(const Script& script, const Kind& kind, int n, int& stepsSeen,
                      bool& faultHappened, std::vector<std::string>& problems) {
  ScratchDirectory dir;
  platform::DiskFileSystem disk;
  testsupport::FaultyFileSystem faulty(disk);
  faulty.FailStep(n, kind.error, kind.step);
  BoundedHost host;
  EXPECT_TRUE(testsupport::QueueKeys(host, script.keys));
  const RunOutcome outcome = dir.Run(host, &faulty);
  stepsSeen = faulty.StepsSeen(kind.step);
  faultHappened = faulty.FaultHappened();
  problems = dir.Problems();
  return outcome;
}

class FaultInjection : public testing::TestWithParam<Script> {};

TEST_P(FaultInjection, EveryFailedStepEndsTheRunWithItsErrorAndLeavesFilesWhole) {
  const Script& script = GetParam();
  bool reachedAny = false;
  for (const Kind& kind : Kinds) {
    SCOPED_TRACE(std::string("failing ") + kind.name);
    int steps = 0;
    bool faultHappened = false;
    std::vector<std::string> problems;
    const RunOutcome clean = RunFailing(script, kind, 0, steps, faultHappened, problems);
    ASSERT_EQ(clean.status, 0) << clean.consoleText;
    ASSERT_EQ(problems, std::vector<std::string>{});
    reachedAny = reachedAny || steps > 0;

    for (int n = 1; n <= steps; ++n) {
      SCOPED_TRACE("step " + std::to_string(n) + " of " + std::to_string(steps));
      int seen = 0;
      const RunOutcome failed = RunFailing(script, kind, n, seen, faultHappened, problems);
      EXPECT_TRUE(faultHappened);
      EXPECT_EQ(failed.status, kind.error) << failed.consoleText;
      EXPECT_NE(Unwrapped(failed.consoleText).find("I/O error " + std::to_string(kind.error)),
                std::string::npos)
          << failed.consoleText;
      EXPECT_EQ(problems, std::vector<std::string>{});
    }
  }
  EXPECT_TRUE(reachedAny);
}

INSTANTIATE_TEST_SUITE_P(Scripts, FaultInjection, testing::ValuesIn(Scripts),
                         [](const testing::TestParamInfo<Script>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
