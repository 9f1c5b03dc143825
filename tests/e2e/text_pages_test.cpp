/*
 * Puts known text files in the program's directory, opens them from the menu and compares screen
 * dumps, taken while a prompt waits, with the expected rows. The expected screens are built from
 * the same line numbers as the files, so a lost, repeated or misplaced line shows as a mismatch.
 * Each script ends by dumping the menu and pressing q, which proves that the pages used up exactly
 * the Enters meant for them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/replay_support.h"

namespace {

using e2e::ReplayDir;

const std::string Prompt = std::string(27, ' ') + "To continue, press the enter key.";

std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The trimmed rows of a screen dump, without the trailing empty rows.
std::vector<std::string> Rows(const ReplayDir& dir, const std::string& name) {
  std::vector<std::string> rows;
  for (const std::string& row : dir.ReadRows(name)) rows.push_back(TrimRight(row));
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

std::string Lines(int from, int to) {
  std::string text;
  for (int i = from; i <= to; ++i) text += "Line " + std::to_string(i) + "\r\n";
  return text;
}

// The screen side of Lines: the same inclusive range, with the six-column margin the program puts
// before each line.
std::vector<std::string> Shown(int from, int to) {
  std::vector<std::string> rows;
  for (int i = from; i <= to; ++i) rows.push_back("      Line " + std::to_string(i));
  return rows;
}

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct PageCase {
  const char* name;
  std::string file;
  std::vector<std::vector<std::string>> screens;  // each screen as the prompt waits
};

TEST(TextPages, PageThroughTheIntroductionAndReturnToTheMenu) {
  const std::string hundred = std::string(74, 'a') + std::string(6, 'b') + std::string(20, 'c');
  const PageCase cases[] = {
      {"empty file", "", {{"", "", Prompt}}},
      {"23 lines", Lines(1, 23), {Join(Shown(2, 23), {"", Prompt}), {"", Prompt}}},
      {"24 lines", Lines(1, 24), {Join(Shown(2, 23), {"", Prompt}), {"      Line 24", "", Prompt}}},
      {"100-character line",
       hundred + "\r\nnext\r\n",
       {{"      " + hundred.substr(0, 74), "bbbbbb", "      next", "", Prompt}}},
      {"Ctrl-Z in the middle",
       "one\r\ntw\x1Ao\r\nthree\r\n",
       {{"      one", "      tw", "", Prompt}}},
      {"bare line feeds", "one\ntwo", {{"      one", "      two", "", Prompt}}},
  };
  for (const PageCase& c : cases) {
    ReplayDir dir;
    dir.WriteFile("PW_INTRO.TXT", c.file);
    std::string keys = "a";
    // Each dump comes before its Enter, while that page is still up. Two screens give "a{text
    // page0.txt}{enter}{text page1.txt}{enter}"; with a page more than expected, the menu dump
    // would show text instead.
    for (std::size_t i = 0; i < c.screens.size(); ++i) {
      keys += "{text page" + std::to_string(i) + ".txt}{enter}";
    }
    keys += "{text menu.txt}q";
    ASSERT_EQ(dir.Run(keys), 0) << c.name << "\n" << dir.LastErrors();
    for (std::size_t i = 0; i < c.screens.size(); ++i) {
      EXPECT_EQ(Rows(dir, "page" + std::to_string(i) + ".txt"), c.screens[i])
          << c.name << " page " << i;
    }
    const std::vector<std::string> menu = Rows(dir, "menu.txt");
    ASSERT_GT(menu.size(), 1u) << c.name;
    EXPECT_EQ(menu[1], "                                MAIN MENU") << c.name;
  }
}

TEST(TextPages, TextTypedBeforeEnterIsShownAndIgnored) {
  ReplayDir dir;
  dir.WriteFile("PW_INSTR.TXT", "Only line\r\n");
  // "q" typed at the prompt must not quit: the Enter after it returns to the menu, whose own
  // "q" then ends the program.
  ASSERT_EQ(dir.Run("bxq{text typed.txt}{enter}{text menu.txt}q"), 0) << dir.LastErrors();
  // The typed "xq" is echoed on the row below the prompt. The parentheses keep the commas in the
  // braces from splitting the macro's arguments.
  EXPECT_EQ(Rows(dir, "typed.txt"),
            (std::vector<std::string>{"      Only line", "", Prompt, "xq"}));
  EXPECT_EQ(Rows(dir, "menu.txt").at(1), "                                MAIN MENU");
}

TEST(TextPages, AMissingFileIsReportedUntilEnterAndTheMenuComesBack) {
  ReplayDir dir;
  std::filesystem::remove(dir / "PW_INSTR.TXT");
  ASSERT_EQ(dir.Run("b{text report.txt}x{enter}{text menu.txt}q"), 0) << dir.LastErrors();
  const std::vector<std::string> report = Rows(dir, "report.txt");
  // Rows drops empty rows at the end, so 25 means the report reaches the bottom row. The x before
  // Enter does not dismiss it.
  ASSERT_EQ(report.size(), 25u);
  EXPECT_EQ(report[23], "  I/O error 2: open, on PW_INSTR.TXT: no such file or folder");
  EXPECT_EQ(report[24], "  in " + dir.Path().string() + ".  Press Enter to go on.");
  EXPECT_EQ(Rows(dir, "menu.txt").at(1), "                                MAIN MENU");
  EXPECT_NE(dir.LastErrors().find("I/O error 2: open, on PW_INSTR.TXT"), std::string::npos)
      << dir.LastErrors();
}

TEST(TermsPages, ShowBothPagesAndReturnToTheMenu) {
  ReplayDir dir;
  ASSERT_EQ(dir.Run("d{text one.txt}{enter}{text two.txt}{enter}{text menu.txt}q"), 0)
      << dir.LastErrors();
  const std::vector<std::string> one = Rows(dir, "one.txt");
  const std::vector<std::string> two = Rows(dir, "two.txt");
  ASSERT_EQ(one.size(), 24u);
  ASSERT_EQ(two.size(), 24u);
  EXPECT_NE(one[1].find("Tesmar Plotwell (TPW) version 1.0"), std::string::npos);
  // This prompt is indented 37 columns, not the 27 of Prompt, so the shared constant does not fit
  // here.
  EXPECT_EQ(one[23], "        " + std::string(29, ' ') + "To continue, press the enter key.");
  EXPECT_NE(two[8].find("Exercise 1."), std::string::npos);
  EXPECT_EQ(Rows(dir, "menu.txt").at(1), "                                MAIN MENU");
}

}  // namespace
