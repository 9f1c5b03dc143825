// The window program: the whole program on the SDL window host, in the current directory.
#include "app/program.h"
#include "hosts/sdl_host.h"
#include "platform/files.h"
#include "platform/machine.h"
#include "platform/program_exit.h"

int main() {
  platform::DiskFileSystem fileSystem;
  hosts::SdlHost host;
  platform::Machine machine(host, fileSystem);
  return platform::RunToEnd(machine, [](platform::Machine& m) { app::RunProgram(m); });
}
