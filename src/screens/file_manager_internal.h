// The steps of the file manager that the tests reach on their own (see file_manager.h).
#pragma once

#include <string>
#include <string_view>

#include "document/file_list.h"

namespace platform {
class Machine;
}

namespace screens {

// The options of the screen, as the key that chooses them.
enum class FileOption : char {
  Create = '1',
  Delete = '2',
  Rename = '3',
  Load = '4',
  MainMenu = '5',
  Quit = '6',
  Enter = 13,  // acts like Load
};

// Draws the screen with the highlight on currentIndex and reads keys until an option; the
// arrow keys move currentIndex, never past the grid (no wrapping, and never onto an empty place
// of the last line). An index outside the shown names is first moved to the nearest one.
FileOption SelectFileAndOption(platform::Machine& machine, const document::FileNameList& list,
                               int& currentIndex);

// Asks on a cleared screen for a new base name until a valid one other than STANDARD is typed;
// returns it in capitals.
std::string AskNewName(platform::Machine& machine);
// One to eight characters, a letter first, then letters, digits or underscores.
bool IsValidNewName(std::string_view name);

}  // namespace screens
