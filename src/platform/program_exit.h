// ProgramExit: the one exception that ends the program at once with an exit status.
// Thrown where the program must stop (a file step that fails during start-up, a graphics failure,
// the window closed)
// and caught only by RunToEnd, which the window program, the replay tool and the tests run the
// program with. EndProgram writes the fatal report that goes with it.
#pragma once

#include <functional>
#include <string_view>

namespace platform {

class Console;
class Machine;

struct ProgramExit {
  int status;
};

// Writes `report` as one line on the console and on standard error, then ends the program
// with `status`.
[[noreturn]] void EndProgram(Console& console, std::string_view report, int status);

// Runs `program` on the machine to its end and returns the exit status: 0 when it returns,
// else the status of the ProgramExit that ended it. The host is told once that it ended.
int RunToEnd(Machine& machine, const std::function<void(Machine&)>& program);

}  // namespace platform
