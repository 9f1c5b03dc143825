// The window program: the whole program on the SDL window host, in the current directory.
#include "app/program.h"
#include "platform/files.h"
#include "platform/machine.h"
#include "platform/program_exit.h"
#include "platform/sdl_host.h"

int main() {
  platform::DiskFileSystem fileSystem;
  platform::SdlHost host;
  platform::Machine machine(host, fileSystem);
  int status = 0;
  try {
    app::RunProgram(machine);
  } catch (const platform::ProgramExit& exit) {
    status = exit.status;
  }
  host.ProgramEnded(machine);
  return status;
}
