// The whole program on a machine: start-up, the main menu loop and the end of the program.
// Returns normally when the program ends with status 0; any other end is a ProgramExit.
#pragma once

namespace platform {
class Machine;
}

namespace app {

void RunProgram(platform::Machine& machine);

}  // namespace app
