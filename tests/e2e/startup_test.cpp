/*
 * Plays scripted keys into the whole program and checks the exit status, the set files left on
 * disk and the rows of a screen dump. The directory outlives each run within a test, so a first
 * run that only quits creates the files that a later run finds changed. A script has to quit the
 * program itself, by q or the Quit row, or the run ends with status 125.
 */
#include <gtest/gtest.h>

#include "e2e/replay_support.h"

namespace {

using e2e::ReplayDir;

// Entry i is screen row i + 1, right-trimmed; the empty strings at the end bring the table to the
// 25 rows compared.
const char* const MenuRows[] = {
    "", "                                MAIN MENU",
    "", "     Select an option using the arrow keys.  Then press the enter key.",
    "", "     Introduction ............ A      Select, create or delete a file .. I",
    "", "     Operating instructions .. B      Save (File: DEFAULT.TPW) ......... J",
    "", "     Calibrate screen ........ C      Select plot parameters ........... K",
    "", "     User Obligations ........ D      Plot F(x) ........................ L",
    "", "     Edit X(x) ............... E      Plot G(x) ........................ M",
    "", "     Edit F(x) ............... F      Plot H(x) ........................ N",
    "", "     Edit G(x) ............... G      Plot F(x) and G(x) ............... O",
    "", "     Edit H(x) ............... H      Math patterns .................... P",
    "", "                                      Quit ............................. Q",
    "", "",
    "",
};

std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

TEST(Startup, FirstStartWritesBothSetsAndShowsTheMenu) {
  ReplayDir dir;
  ASSERT_EQ(dir.Run("{text menu.txt}q"), 0) << dir.LastErrors();
  const auto standard = dir.ReadBytes("STANDARD.TPW");
  EXPECT_EQ(standard.size(), 3119u);
  EXPECT_EQ(dir.ReadBytes("DEFAULT.TPW"), standard);
  const auto rows = dir.ReadRows("menu.txt");
  ASSERT_EQ(rows.size(), 25u);
  for (std::size_t i = 0; i < 25; ++i) {
    EXPECT_EQ(rows[i].size(), 80u) << "row " << i + 1;
    EXPECT_EQ(TrimRight(rows[i]), MenuRows[i]) << "row " << i + 1;
  }
}

TEST(Startup, KeepsAChangedDefaultAndRewritesStandard) {
  ReplayDir dir;
  ASSERT_EQ(dir.Run("q"), 0);
  auto changed = dir.ReadBytes("DEFAULT.TPW");
  changed[3116] = 50;  // PointCount
  dir.WriteBytes("DEFAULT.TPW", changed);
  // Zeroes make the rewrite visible: byte 3116 reads 25 again only if the start rebuilt the file.
  // J saves the loaded set, so the 50 must survive both loading and saving.
  dir.WriteBytes("STANDARD.TPW", std::vector<std::uint8_t>(3119, 0));
  ASSERT_EQ(dir.Run("Jq"), 0);
  EXPECT_EQ(dir.ReadBytes("DEFAULT.TPW"), changed);
  EXPECT_EQ(dir.ReadBytes("STANDARD.TPW")[3116], 25);
}

TEST(Startup, SaveRewritesTheCurrentFile) {
  ReplayDir dir;
  ASSERT_EQ(dir.Run("q"), 0);
  std::filesystem::remove(dir / "DEFAULT.TPW");
  dir.WriteBytes("DEFAULT.TPW", dir.ReadBytes("STANDARD.TPW"));
  const auto before = std::filesystem::last_write_time(dir / "DEFAULT.TPW");
  // Backdated by an hour, an untouched file stays 60 minutes before the old time and fails the
  // check below; a saved one gets a current time and clears the one-minute margin.
  std::filesystem::last_write_time(dir / "DEFAULT.TPW", before - std::chrono::hours(1));
  ASSERT_EQ(dir.Run("jq"), 0);
  EXPECT_GT(std::filesystem::last_write_time(dir / "DEFAULT.TPW"),
            before - std::chrono::minutes(1));
}

TEST(Startup, MissingCalibrationEndsWithStatus2BeforeTheMenu) {
  ReplayDir dir(false);
  EXPECT_EQ(dir.Run("{text menu.txt}q"), 2);
  EXPECT_NE(dir.LastErrors().find("PWCAL.DAT"), std::string::npos) << dir.LastErrors();
  // The run ends before it writes the sets that a first start creates.
  EXPECT_FALSE(dir.Exists("DEFAULT.TPW"));
}

TEST(Startup, AShortDefaultEndsWithStatus100) {
  ReplayDir dir;
  dir.WriteFile("DEFAULT.TPW", std::string(100, 'x'));
  EXPECT_EQ(dir.Run("q"), 100);
}

TEST(Startup, EscapeRunsTheHighlightedCommandAndUnknownKeysDoNothing) {
  ReplayDir dir;
  // Down three times from "Edit F(x)" reaches "Quit"; Escape runs it like Enter.
  EXPECT_EQ(dir.Run("rz{down}{down}{down}{esc}"), 0);
}

TEST(Startup, KeysUsedUpGive125) {
  ReplayDir dir;
  EXPECT_EQ(dir.Run("{down}"), 125);
}

}  // namespace
