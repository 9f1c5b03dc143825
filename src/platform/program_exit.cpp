/*
 * Ends a program from any call depth by an exception that carries only the status, so the report
 * is written before the throw.
 */
#include "platform/program_exit.h"

#include <iostream>

#include "platform/console.h"
#include "platform/machine.h"

namespace platform {

void EndProgram(Console& console, std::string_view report, int status) {
  console.WriteLine(report);
  std::cerr << report << std::endl;
  throw ProgramExit{status};
}

int RunToEnd(Machine& machine, const std::function<void(Machine&)>& program) {
  int status = 0;
  try {
    program(machine);
  } catch (const ProgramExit& exit) {
    // Other exception types pass through, skipping ProgramEnded.
    status = exit.status;
  }
  machine.host.ProgramEnded();
  return status;
}

}  // namespace platform
