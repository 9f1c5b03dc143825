// The browser page's program: the whole program on the web host, in the IndexedDB folder that
// the page made current. The page passes the base name of a set opened from a link as the one
// argument; that set is then the current one.
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "app/program.h"
#include "document/function_set.h"
#include "document/function_set_io.h"
#include "hosts/web_host.h"
#include "platform/machine.h"
#include "platform/program_exit.h"

// 1 when `size` bytes at `bytes` are one whole function-set record whose choices are in range
// (the forms of F, G and X, the combination, the coordinate system), else 0. The page checks a
// set from a link or a loaded file with it before storing it.
extern "C" EMSCRIPTEN_KEEPALIVE int plotwell_check_set(const std::uint8_t* bytes, int size) {
  if (size != static_cast<int>(document::FunctionSetBytes)) return 0;
  const document::FunctionSet set = document::DecodeFunctionSet(
      std::span<const std::uint8_t, document::FunctionSetBytes>(bytes, document::FunctionSetBytes));
  return std::all_of(set.ChosenForm.begin(), set.ChosenForm.end(), document::IsFormKind) &&
         document::IsCombination(set.Combination) &&
         document::IsCoordinateSystem(set.Plot.Coordinates);
}

int main(int argc, char** argv) {
  const std::string startSet = argc > 1 ? argv[1] : "";
  hosts::SyncedFileSystem fileSystem;
  hosts::WebHost host;
  platform::Machine machine(host, fileSystem);
  const int status = platform::RunToEnd(
      machine, [&startSet](platform::Machine& m) { app::RunProgram(m, startSet); });
  hosts::WebHost::ShowEnd(status);
  return status;
}
