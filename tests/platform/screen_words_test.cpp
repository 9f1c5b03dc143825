/*
 * Checks how the text on the screen becomes words to be read out. WithoutLeaderDots tidies one
 * row, ConsoleWords does so for a whole screen and drops the blank rows, and the last test follows
 * a file error's report while it takes the place of the screen's own description.
 */
#include "platform/screen_words.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/machine.h"
#include "support/faulty_file_system.h"
#include "support/temp_folder.h"
#include "support/test_machine.h"

namespace platform {
namespace {

TEST(ScreenWords, LeaderDotsBecomeAColonAndBlanksOne) {
  struct Case {
    const char* shown;
    const char* read;
  };
  // A run of dots between words becomes a colon, while a run at either end goes without one.
  // Single dots stay, as in 0.5 or at the end of a sentence, and runs of blanks shrink to one.
  const Case cases[] = {
      {"Edit F(x) ............... F", "Edit F(x): F"},
      {"     Create ..... 1     Delete ..... 2", "Create: 1 Delete: 2"},
      {"Minimum X value .......................... -9.999", "Minimum X value: -9.999"},
      {"Return to the main menu.", "Return to the main menu."},
      {"Enter a number > -10 and < 0.  Try again.", "Enter a number > -10 and < 0. Try again."},
      {"x from 0.5 to 1.25 ...", "x from 0.5 to 1.25"},
      {"... and so on", "and so on"},
      {"   ", ""},
      {"\xf9 a bullet", "- a bullet"},
  };
  for (const Case& c : cases) EXPECT_EQ(WithoutLeaderDots(c.shown), c.read) << c.shown;
}

TEST(ScreenWords, ConsoleRowsLoseBlankRows) {
  EXPECT_EQ(ConsoleWords("\n  First line .. 1\n\n\n   second  line\n   \n"),
            "First line: 1\nsecond line\n");
  EXPECT_EQ(ConsoleWords("no line end"), "no line end\n");
  EXPECT_EQ(ConsoleWords(""), "");
}

// A report after start-up says itself while it waits for Enter; what was said comes back.
TEST(ScreenWords, AFileReportIsSaidUntilEnterThenTheScreenAgain) {
  testsupport::CurrentTempDirectory dir;
  DiskFileSystem disk;
  testsupport::FaultyFileSystem faulty(disk);
  testsupport::TestMachine rig(faulty);
  Machine& machine = rig.machine;
  machine.files.EndStartUp();
  machine.said.SetDescription("the screen\n");
  machine.said.SetKeys("Enter: continue\n");
  // The first Create step is refused, so WriteRecord gives false after its report.
  faulty.FailStep(1, IoAccessDenied, testsupport::FileStep::Create);
  ::testing::internal::CaptureStderr();
  // The write does not return until Enter answers the report, so the words have to be taken in the
  // middle of the call.
  const testsupport::Words during = rig.WordsAfter("", "{enter}", [&] {
    EXPECT_FALSE(machine.files.WriteRecord("NEW.TPW", std::vector<std::uint8_t>{1}));
  });
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(during.description.rfind("I/O error 5: create, on NEW.TPW", 0), 0u)
      << during.description;
  EXPECT_NE(during.description.find("\nin "), std::string::npos) << during.description;
  EXPECT_EQ(during.keys, "Enter: go on\n");
  EXPECT_EQ(machine.said.Description(), "the screen\n");
  EXPECT_EQ(machine.said.Keys(), "Enter: continue\n");
}

}  // namespace
}  // namespace platform
