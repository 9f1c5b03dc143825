// Start-up of the whole program on the headless host, up to its first wait for a key: the
// display test, the calibration file, the two function-set files, the title screen and the
// main menu.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/program.h"
#include "hosts/headless_host.h"
#include "platform/machine.h"
#include "platform/program_exit.h"

namespace {

void StartupToFirstKeyWait(benchmark::State& state) {
  const std::filesystem::path data = std::filesystem::absolute(PLOTWELL_BENCH_DATA_DIR);
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / "plotwell-bench-startup";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  for (const char* name : {"PWCAL.DAT", "PW_INTRO.TXT", "PW_INSTR.TXT"}) {
    std::filesystem::copy_file(data / name, dir / name);
  }
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  platform::DiskFileSystem disk;
  for (auto _ : state) {
    hosts::HeadlessHost host;  // no keys: the first wait ends the run
    platform::Machine machine(host, disk);
    int status = 0;
    try {
      app::RunProgram(machine);
    } catch (const platform::ProgramExit& exit) {
      status = exit.status;
    }
    if (status != hosts::KeysUsedUpStatus) state.SkipWithError("start-up did not reach the menu");
  }
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(dir);
}
BENCHMARK(StartupToFirstKeyWait)->Unit(benchmark::kMillisecond);

}  // namespace
