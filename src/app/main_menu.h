// The text-mode main menu: two columns of command items, a highlight bar moved with the arrow
// keys, and the key loop that returns one command letter "A" to "Q".
// Menu rows count from 1 (column 1 has rows 1 to 8, column 2 rows 1 to 9); menu row r of
// either column is console row 2r + 4.
#pragma once

#include <string>

#include "document/file_list.h"

namespace platform {
class Machine;
}

namespace app {

// The position of the highlight, kept between commands.
struct MenuPosition {
  int row = 6;  // "Edit F(x)"
  int column = 1;
};

// The command letter of a menu position: code 64 + 8 (column - 1) + row.
char CommandLetter(int column, int row);
// The right-column text "Save (File: NAME.TPW) ...... J", from the current list entry.
std::string SaveLine(const document::FileNameList& list, int currentIndex);
// The label of an item without its surrounding blanks (27 characters in column 1, 36 in 2).
std::string MenuLabel(const document::FileNameList& list, int currentIndex, int column, int row);

// One step of the arrow-key rules: the position after the extended key `code`.
MenuPosition MoveByArrow(MenuPosition position, int code);

void ShowMainMenu(platform::Machine& machine, const document::FileNameList& list, int currentIndex);
void ShowMenuItem(platform::Machine& machine, const document::FileNameList& list, int currentIndex,
                  int column, int row, int textColour, int backgroundColour);
// Shows the menu, runs the key loop and returns the chosen letter "A" to "Q".
char ChooseCommand(platform::Machine& machine, const document::FileNameList& list,
                   MenuPosition& position, int currentIndex);

}  // namespace app
