// The file manager: one text-console screen that lists the function-set files in a grid of six
// names a line, moves a highlight over them with the arrow keys, and acts on the highlighted
// file by option number (create a copy, delete, rename, load, back to the menu, quit).
// Screen positions are console cells, columns and rows from 1. Every file step goes through
// machine.files, which reports a failed step; the option then stops where it failed and the
// screen comes back with the set in memory and the files as they were before that step.
#pragma once

#include "document/file_list.h"
#include "document/function_set.h"

namespace platform {
class Machine;
}

namespace screens {

// How a command leaves: back to the main menu, or the program ends.
enum class Outcome { GoOn, Quit };

// Runs the screen until the user loads a file (4, 5, Enter: GoOn) or quits (6, which loads
// nothing). The set, the index and the list are changed in place; on return the console is
// cleared.
Outcome FileManager(platform::Machine& machine, document::FunctionSet& set, int& currentIndex,
                    document::FileNameList& list);

}  // namespace screens
