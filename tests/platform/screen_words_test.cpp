#include "platform/screen_words.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(ScreenWords, LeaderDotsBecomeAColonAndBlanksOne) {
  struct Case {
    const char* shown;
    const char* read;
  };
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

}  // namespace
}  // namespace platform
