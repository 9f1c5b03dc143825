// The text-mode main menu: two columns of command items, a highlight bar moved with the arrow
// keys, and the key loop that returns the command chosen.
// Menu rows count from 1 (column 1 has rows 1 to 8, column 2 rows 1 to 9); menu row r of
// either column is console row 2r + 4.
#pragma once

#include <string>
#include <string_view>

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

constexpr std::string_view MenuKeys =
    "Arrow keys: move the highlight\n"
    "Enter or Escape: run the highlighted command\n"
    "A to Q: run the command of that letter\n";

// Shows the menu, runs the key loop and returns the command chosen.
MenuCommand ChooseCommand(platform::Machine& machine, const document::FileNameList& list,
                          MenuPosition& position, int currentIndex);

}  // namespace app
