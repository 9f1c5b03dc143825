// The steps of the main menu that the tests reach on their own (see main_menu.h).
#pragma once

#include <string>

#include "app/main_menu.h"
#include "document/file_list.h"

namespace app {

// The command of a menu position: letter 64 + 8 (column - 1) + row.
MenuCommand CommandAt(int column, int row);
// The right-column text "Save (File: NAME.TPW) ...... J", from the current list entry.
std::string SaveLine(const document::FileNameList& list, int currentIndex);

// One step of the arrow-key rules: the position after the extended key `code`.
MenuPosition MoveByArrow(MenuPosition position, int code);

}  // namespace app
