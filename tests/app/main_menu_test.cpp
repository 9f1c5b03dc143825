#include "app/main_menu.h"

#include <gtest/gtest.h>

#include "platform/keyboard.h"

namespace app {
namespace {

struct MoveCase {
  int key;
  MenuPosition from;
  MenuPosition to;
  char letter;  // of the command at `to`
};

TEST(MainMenu, ArrowKeysMoveWithoutWrapping) {
  const MoveCase cases[] = {
      {platform::KeyDown, {8, 1}, {9, 2}, 'Q'},   // Edit H(x) -> Quit
      {platform::KeyLeft, {9, 2}, {8, 1}, 'H'},   // Quit -> Edit H(x)
      {platform::KeyUp, {9, 2}, {8, 2}, 'P'},     // Quit -> Math patterns
      {platform::KeyRight, {3, 1}, {3, 2}, 'K'},  // Calibrate -> plot parameters
      {platform::KeyUp, {1, 1}, {1, 1}, 'A'},
      {platform::KeyDown, {9, 2}, {9, 2}, 'Q'},
      {platform::KeyLeft, {4, 1}, {4, 1}, 'D'},
      {platform::KeyRight, {2, 2}, {2, 2}, 'J'},
      {platform::KeyDown, {6, 1}, {7, 1}, 'G'},
      {platform::KeyHome, {6, 1}, {6, 1}, 'F'},  // other extended keys do nothing
  };
  for (const MoveCase& c : cases) {
    const MenuPosition p = MoveByArrow(c.from, c.key);
    EXPECT_EQ(p.row, c.to.row) << c.letter;
    EXPECT_EQ(p.column, c.to.column) << c.letter;
    EXPECT_EQ(CommandAt(p.column, p.row), static_cast<MenuCommand>(c.letter)) << c.letter;
  }
}

TEST(MainMenu, UpperCasesOnlySmallLetters) {
  EXPECT_EQ(platform::UpperCaseLetter('q'), 'Q');
  EXPECT_EQ(platform::UpperCaseLetter('a'), 'A');
  EXPECT_EQ(platform::UpperCaseLetter('Q'), 'Q');
  EXPECT_EQ(platform::UpperCaseLetter('1'), '1');
  EXPECT_EQ(platform::UpperCaseLetter(0), 0);
}

TEST(MainMenu, SaveLineIs36CharactersForNamesUpToEightLetters) {
  struct Case {
    const char* entry;
    const char* line;
  };
  const Case cases[] = {
      {"DEFAULT   ", "Save (File: DEFAULT.TPW) ......... J"},
      {"AB        ", "Save (File: AB.TPW) .............. J"},
      {"ABCDEFGH  ", "Save (File: ABCDEFGH.TPW) ........ J"},
  };
  for (const Case& c : cases) {
    document::FileNameList list;
    document::ClearFileNameList(list);
    list.Entries[1] = c.entry;
    const std::string line = SaveLine(list, 1);
    EXPECT_EQ(line, c.line);
    EXPECT_EQ(line.size(), 36u) << line;
  }
  document::FileNameList list;
  document::ClearFileNameList(list);
  list.Entries[1] = "DEFAULT   ";
  EXPECT_EQ(SaveLine(list, 1), "Save (File: DEFAULT.TPW) ......... J");
}

}  // namespace
}  // namespace app
