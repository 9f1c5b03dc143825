// The whole program on a machine: start-up, the main menu loop and the end of the program.
// Returns normally when the program ends with status 0; any other end is a ProgramExit.
// `startSet`, when not empty, is the base name of a listed function-set file that is made the
// current set after the start-up rule (the browser page opens a set handed over in a link so).
#pragma once

#include <string_view>

namespace platform {
class Machine;
}

namespace app {

void RunProgram(platform::Machine& machine, std::string_view startSet = {});

}  // namespace app
