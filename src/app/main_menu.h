// The text-mode main menu: two columns of command items, a highlight bar moved with the arrow
// keys, and the key loop that returns the command chosen.
// Menu rows count from 1 (column 1 has rows 1 to 8, column 2 rows 1 to 9); menu row r of
// either column is console row 2r + 4.
#pragma once

#include <string>
#include <string_view>

#include "document/file_list.h"
#include "platform/colour.h"

namespace platform {
class Machine;
}

namespace app {

// The position of the highlight, kept between commands.
struct MenuPosition {
  int row = 6;  // "Edit F(x)"
  int column = 1;
};

// The commands of the menu, as the letters that choose them.
enum class MenuCommand : char {
  Introduction = 'A',
  Instructions = 'B',
  Calibrate = 'C',
  UserObligations = 'D',
  EditX = 'E',
  EditF = 'F',
  EditG = 'G',
  EditH = 'H',
  Files = 'I',
  Save = 'J',
  PlotParameters = 'K',
  PlotF = 'L',
  PlotG = 'M',
  PlotH = 'N',
  PlotFAndG = 'O',
  MathPatterns = 'P',
  Quit = 'Q',
};

// The command of a menu position: letter 64 + 8 (column - 1) + row.
MenuCommand CommandAt(int column, int row);
// The right-column text "Save (File: NAME.TPW) ...... J", from the current list entry.
std::string SaveLine(const document::FileNameList& list, int currentIndex);
// The label of an item without its surrounding blanks (27 characters in column 1, 36 in 2).
std::string MenuLabel(const document::FileNameList& list, int currentIndex, int column, int row);

// One step of the arrow-key rules: the position after the extended key `code`.
MenuPosition MoveByArrow(MenuPosition position, int code);

void ShowMainMenu(platform::Machine& machine, const document::FileNameList& list, int currentIndex);
void ShowMenuItem(platform::Machine& machine, const document::FileNameList& list, int currentIndex,
                  int column, int row, platform::Colour textColour,
                  platform::Colour backgroundColour);
// What the menu says in words: its heading, its instruction, "selected: " and the highlighted
// item's label, then every item with its letter, column 1 first.
std::string MenuDescription(const document::FileNameList& list, int currentIndex,
                            MenuPosition position);
constexpr std::string_view MenuKeys =
    "Arrow keys: move the highlight\n"
    "Enter or Escape: run the highlighted command\n"
    "A to Q: run the command of that letter\n";

// Shows the menu, runs the key loop and returns the command chosen.
MenuCommand ChooseCommand(platform::Machine& machine, const document::FileNameList& list,
                          MenuPosition& position, int currentIndex);

}  // namespace app
