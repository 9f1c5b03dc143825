#include "app/main_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_menu_internal.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "support/test_machine.h"

namespace app {
namespace {

// Positions are written row first, then column, so {9, 2} is Quit.
struct MoveCase {
  int key;
  MenuPosition from;
  MenuPosition to;
  char letter;  // of the command at `to`
};

// Quit is the odd case: Down from the last row of column 1 crosses over to it, and Left from it
// goes back up to row 8. At the other edges the highlight stays put.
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
    // CommandAt takes the column first, the reverse of the order in MenuPosition. The cast works
    // because a command's value is its letter.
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

// The blanks that pad an entry to ten characters are dropped before .TPW is added, and dots take
// up the slack: 9 for DEFAULT, 14 for AB, 8 for ABCDEFGH.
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

// The menu on a headless machine; Said() runs the keys of a script and gives what the screen
// says in words at the next wait.
struct MenuRig : testsupport::TestMachine {
  document::FileNameList list;
  // Entry 1 is filled because Said passes 1 as the index of the current file.
  MenuRig() {
    document::ClearFileNameList(list);
    list.Entries[1] = "QUAD      ";
  }
  // The position is new on each call, so a script starts from the default highlight, Edit F(x).
  // The key list is handed back only if the caller gives a string for it.
  std::string Said(const std::string& keys, std::string* keyList = nullptr) {
    MenuPosition position;
    const testsupport::Words said =
        WordsAfter(keys, "{esc}", [&] { ChooseCommand(machine, list, position, 1); });
    if (keyList) *keyList = said.keys;
    return said.description;
  }
};

TEST(MainMenu, SaysItsItemsAndTheHighlightedOne) {
  MenuRig rig;
  std::string keys;
  EXPECT_EQ(rig.Said("", &keys),
            "MAIN MENU\n"
            "Select an option using the arrow keys. Then press the enter key.\n"
            "selected: Edit F(x)\n"
            "Introduction: A\nOperating instructions: B\nCalibrate screen: C\n"
            "User Obligations: D\nEdit X(x): E\nEdit F(x): F\nEdit G(x): G\nEdit H(x): H\n"
            "Select, create or delete a file: I\nSave (File: QUAD.TPW): J\n"
            "Select plot parameters: K\nPlot F(x): L\nPlot G(x): M\nPlot H(x): N\n"
            "Plot F(x) and G(x): O\nMath patterns: P\nQuit: Q\n");
  EXPECT_NE(keys.find("Arrow keys: move the highlight\n"), std::string::npos) << keys;
}

TEST(MainMenu, SaysTheNewHighlightAfterEachMove) {
  struct Case {
    const char* keys;
    const char* selected;
  };
  // The third script goes right from row 6 to Plot H(x), then up four rows to row 2, the save
  // line.
  const Case cases[] = {
      {"{up}", "selected: Edit X(x)\n"},
      {"{down}{down}{down}", "selected: Quit\n"},
      {"{right}{up}{up}{up}{up}", "selected: Save (File: QUAD.TPW)\n"},
      {"{home}", "selected: Edit F(x)\n"},
  };
  for (const Case& c : cases) {
    // A new rig for each script keeps one case from affecting the next.
    MenuRig rig;
    EXPECT_NE(rig.Said(c.keys).find(c.selected), std::string::npos) << c.keys;
  }
}

}  // namespace
}  // namespace app
