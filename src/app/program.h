// The whole program on a machine: start-up, the main menu loop and the end of the program.
// Returns normally when the program ends with status 0; any other end is a ProgramExit.
// `startSet`, when not empty, is the base name of a listed function-set file that is made the
// current set after the start-up rule (the browser page opens a set handed over in a link so).
#pragma once

#include <string_view>

#include "document/file_list.h"
#include "document/function_set.h"

namespace platform {
class Machine;
}

namespace app {

// What a host may read between keys while the program runs: the set in memory and the file it
// belongs to (the browser page warns of unsaved work with it). RunProgram fills it in at the
// start and the pointers stay valid until it returns.
struct ProgramWatch {
  const document::FunctionSet* Set = nullptr;
  const document::FileNameList* List = nullptr;
  const int* CurrentFileIndex = nullptr;
};

void RunProgram(platform::Machine& machine, std::string_view startSet = {},
                ProgramWatch* watch = nullptr);

// Whether the program may end now that its window is closed: at once when the watched set
// equals its file (or no file is current, as before the start-up has chosen one); else the
// console's bottom two lines ask until S (Save: the current file is written as J writes it; a
// save that fails has shown its report and the program goes on), D (Discard: it ends without)
// or C or Escape (Cancel: it goes on). Like a file step's report, the question stays on the
// screen until the screen is drawn again.
bool MayClose(platform::Machine& machine, const ProgramWatch& watch);

}  // namespace app
