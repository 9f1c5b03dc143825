/*
 * Draws a two-column text menu, moves a highlight over it and turns a key press into a command.
 * ChooseCommand paints the whole screen once. After that each arrow key repaints just the old and
 * the new item, and the spoken description is renewed from the same position. The position belongs
 * to the caller and is updated in place, so the highlight is where it was left when the menu comes
 * back. Nothing here runs a command; the chosen one is returned.
 */
#include "app/main_menu.h"

#include <array>
#include <string_view>

#include "app/main_menu_internal.h"
#include "platform/colour.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/screen_words.h"

namespace app {

namespace {

using platform::Colour;

// The order matters: row r is entry r - 1, and CommandAt computes the letter from the row, so
// moving a label without its letter would run a different command.
constexpr std::array<std::string_view, 8> LeftLabels = {
    "Introduction ............ A", "Operating instructions .. B", "Calibrate screen ........ C",
    "User Obligations ........ D", "Edit X(x) ............... E", "Edit F(x) ............... F",
    "Edit G(x) ............... G", "Edit H(x) ............... H",
};

constexpr std::array<std::string_view, 9> RightLabels = {
    "Select, create or delete a file .. I", "",  // row 2 is the Save line
    "Select plot parameters ........... K", "Plot F(x) ........................ L",
    "Plot G(x) ........................ M", "Plot H(x) ........................ N",
    "Plot F(x) and G(x) ............... O", "Math patterns .................... P",
    "Quit ............................. Q",
};

constexpr std::string_view Heading = "MAIN MENU";
constexpr std::string_view Instruction =
    "Select an option using the arrow keys.  Then press the enter key.";

int ScreenRow(int menuRow) {
  return 2 * menuRow + 4;
}

// The label of an item without its surrounding blanks (27 characters in column 1, 36 in 2).
std::string MenuLabel(const document::FileNameList& list, int currentIndex, int column, int row) {
  // Row 9 exists only in column 2; column 1 with row 9 would read past the array. MoveByArrow
  // keeps that pair from arising.
  if (column == 1) return std::string(LeftLabels[static_cast<std::size_t>(row - 1)]);
  if (row == 2) return SaveLine(list, currentIndex);
  return std::string(RightLabels[static_cast<std::size_t>(row - 1)]);
}

// Sets no colours itself, so the caller chooses them first. Five blanks, a 27-character label and
// a gap of six put the right column at 39, where ShowMenuItem opens its window.
void ShowMainMenu(platform::Machine& machine, const document::FileNameList& list,
                  int currentIndex) {
  platform::Console& console = machine.console;
  console.Clear();
  const std::string blank5 = "     ";
  const std::string gap6 = "      ";
  console.WriteLine();
  console.WriteLine(std::string(32, ' ') + std::string(Heading));
  console.WriteLine();
  console.WriteLine("     " + std::string(Instruction));
  console.WriteLine();
  for (int row = 1; row <= 8; ++row) {
    std::string line = blank5;
    line += LeftLabels[static_cast<std::size_t>(row - 1)];
    line += gap6;
    line += MenuLabel(list, currentIndex, 2, row);
    console.WriteLine(line);
    console.WriteLine();
  }
  console.WriteLine(std::string(38, ' ') + std::string(RightLabels[8]));
  console.WriteLine();
  console.Write(std::string(60, ' '));
}

// Repaints one item through a window one cell wider than its label, 28 for 27 and 37 for 36. The
// full window is restored afterwards, but the colours stay as set here.
void ShowMenuItem(platform::Machine& machine, const document::FileNameList& list, int currentIndex,
                  int column, int row, Colour textColour, Colour backgroundColour) {
  platform::Console& console = machine.console;
  console.SetTextColour(textColour);
  console.SetBackground(backgroundColour);
  const int y = ScreenRow(row);
  if (column == 1) {
    console.SetWindow(6, y, 33, y);
  } else {
    console.SetWindow(39, y, 75, y);
  }
  console.Clear();
  console.Write(MenuLabel(list, currentIndex, column, row));
  console.SetWindow(1, 1, platform::ConsoleColumns, platform::ConsoleRows);
}

// The item's label without its leader and letter.
std::string ItemName(const std::string& label) {
  std::string name = platform::WithoutLeaderDots(label);
  // Searches from the end because the Save label has an earlier ": " after "File".
  const std::size_t letter = name.rfind(": ");
  if (letter != std::string::npos) name.resize(letter);
  return name;
}

// What the menu says in words: its heading, its instruction, "selected: " and the highlighted
// item's label, then every item with its letter, column 1 first.
std::string MenuDescription(const document::FileNameList& list, int currentIndex,
                            MenuPosition position) {
  std::string text = std::string(Heading) + "\n" + platform::WithoutLeaderDots(Instruction) + "\n";
  text +=
      "selected: " + ItemName(MenuLabel(list, currentIndex, position.column, position.row)) + "\n";
  for (int column = 1; column <= 2; ++column) {
    for (int row = 1; row <= (column == 1 ? 8 : 9); ++row)
      text += platform::WithoutLeaderDots(MenuLabel(list, currentIndex, column, row)) + "\n";
  }
  return text;
}

void SayMenu(platform::Machine& machine, const document::FileNameList& list, int currentIndex,
             MenuPosition position) {
  machine.said.SetDescription(MenuDescription(list, currentIndex, position));
  machine.said.SetKeys(MenuKeys);
}

// The old item is drawn first: when both positions are equal, as on the first display or at an
// edge, the highlight must be painted last to remain visible.
void MoveHighlight(platform::Machine& machine, const document::FileNameList& list, int currentIndex,
                   MenuPosition from, MenuPosition to) {
  ShowMenuItem(machine, list, currentIndex, from.column, from.row, Colour::White, Colour::Blue);
  ShowMenuItem(machine, list, currentIndex, to.column, to.row, Colour::Blue, Colour::LightGrey);
}

}  // namespace

MenuCommand CommandAt(int column, int row) {
  // For example, column 1 row 6 gives 70, 'F', and column 2 row 9 gives 81, 'Q'.
  return static_cast<MenuCommand>(64 + 8 * (column - 1) + row);
}

std::string SaveLine(const document::FileNameList& list, int currentIndex) {
  // An index outside the list falls back to entry 0.
  const int index = currentIndex < 0 || currentIndex > document::FileListEntries ? 0 : currentIndex;
  const std::string name = document::MakeFileName(list.Entries[static_cast<std::size_t>(index)]);
  std::string field = name + ") ";
  // Pads so that names of up to 12 characters all give a 14-character field: a 5-character name
  // plus ") " is 7, and 7 dots follow. The whole label is then 36 characters.
  if (name.size() < 12) field.append(12 - name.size(), '.');
  if (field.size() > 20) field.resize(20);
  return "Save (File: " + field + "........ J";
}

MenuPosition MoveByArrow(MenuPosition p, int code) {
  switch (code) {
    case platform::KeyUp:
      if (p.row > 1) --p.row;
      break;
    case platform::KeyDown:
      if (p.row < 9) {
        ++p.row;
        // Row 9 holds only Quit, in column 2, so moving down from row 8 of column 1 also changes
        // column.
        if (p.row == 9) p.column = 2;
      }
      break;
    case platform::KeyLeft:
      if (p.column > 1) {
        --p.column;
        // Column 1 ends at row 8, so moving left from Quit goes up a row too.
        if (p.row == 9) p.row = 8;
      }
      break;
    case platform::KeyRight:
      if (p.column < 2) ++p.column;
      break;
    default:
      break;
  }
  return p;
}

MenuCommand ChooseCommand(platform::Machine& machine, const document::FileNameList& list,
                          MenuPosition& position, int currentIndex) {
  machine.console.SetTextColour(Colour::White);
  machine.console.SetBackground(Colour::Blue);
  ShowMainMenu(machine, list, currentIndex);
  MoveHighlight(machine, list, currentIndex, position, position);
  SayMenu(machine, list, currentIndex, position);
  MenuCommand command = CommandAt(position.column, position.row);
  for (;;) {
    const int key = platform::UpperCaseLetter(machine.keyboard.ReadKey());
    if (key == platform::KeyExtended) {
      const MenuPosition old = position;
      // An extended key arrives as two codes; the second must be read here, or it would be taken
      // for a key of its own. Codes other than the arrows leave the position unchanged.
      position = MoveByArrow(position, machine.keyboard.ReadKey());
      MoveHighlight(machine, list, currentIndex, old, position);
      SayMenu(machine, list, currentIndex, position);
      command = CommandAt(position.column, position.row);
    } else if (key == platform::KeyEnter || key == platform::KeyEscape) {
      break;
    } else if (key >= 'A' && key <= 'Q') {
      // A letter runs its command without moving the highlight, so the caller's position stays as
      // it was.
      command = static_cast<MenuCommand>(key);
      break;
    }
  }
  machine.console.Clear();
  return command;
}

}  // namespace app
