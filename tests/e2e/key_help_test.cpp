// F1 in the replay tool: the key help opens over the screen and the next key closes it; neither
// reaches the program, and the shots stay the page (the list is the host's, never the page's).
#include <gtest/gtest.h>

#include <string>

#include "e2e/replay_support.h"

namespace {

using e2e::ReplayDir;

TEST(KeyHelp, F1AndTheKeyThatClosesItNeverReachTheProgram) {
  struct Case {
    const char* withHelp;
    const char* without;
  };
  const Case cases[] = {
      {"{f1}{shot s.png}", "{shot s.png}"},   // shown: the shot is the menu
      {"{f1}a{shot s.png}", "{shot s.png}"},  // A would open the introduction
      {"{f1}{f1}{down}{shot s.png}", "{down}{shot s.png}"},
      {"F{right}{f1}{left}{shot s.png}", "F{right}{shot s.png}"},
      {"N{enter}{f1}{esc}{shot s.png}", "N{enter}{shot s.png}"},
  };
  for (const Case& c : cases) {
    ReplayDir help;
    ReplayDir plain;
    ASSERT_EQ(help.Run(c.withHelp), 125) << help.LastErrors();
    ASSERT_EQ(plain.Run(c.without), 125) << plain.LastErrors();
    EXPECT_TRUE(help.ReadText("s.png") == plain.ReadText("s.png")) << c.withHelp;
  }
}

}  // namespace
