// Bytes as keys: the whole program runs in a fresh folder held in memory with its data files,
// each byte one key code, until the keys are used up. Inputs may be up to 64 KiB long, and the
// dictionary keys_fuzz.dict (the extended keys, the menu letters, numbers and names the
// editors take) is used unless another is given; the seed corpus reaches every screen. The byte 255
// is not a key: it makes the key after it one that counts as pressed while the program is busy, so
// that drawings can be cut short. After the run every function-set file must be one whole record
// that keeps the invariants, PWCAL.DAT one whole view mapping, and no other file may have appeared
// but screenshots. A run that stops reading keys while some are left is a hang.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "hosts/headless_host.h"
#include "support/whole_program.h"

namespace {

constexpr std::uint8_t BusyPrefix = 255;

void Fail(const std::string& what) {
  std::fprintf(stderr, "keys_fuzz: %s\n", what.c_str());
  std::abort();
}

}  // namespace

// The flags this target runs with unless the command line gives them: libFuzzer reads the
// arguments again after this.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // The program's reports of failed file steps are part of what it does, not findings.
  std::cerr.setstate(std::ios::badbit);
  static std::vector<std::string> added;
  static std::vector<char*> arguments;
  const auto given = [&](const char* flag) {
    for (int i = 1; i < *argc; ++i) {
      if (std::strncmp((*argv)[i], flag, std::strlen(flag)) == 0) return true;
    }
    return false;
  };
  if (!given("-max_len=")) added.push_back("-max_len=65536");
  if (!given("-dict="))
    added.push_back(std::string("-dict=") + PLOTWELL_FUZZ_DIR "/keys_fuzz.dict");
  arguments.assign(*argv, *argv + *argc);
  for (std::string& flag : added) arguments.push_back(flag.data());
  arguments.push_back(nullptr);
  *argc = static_cast<int>(arguments.size()) - 1;
  *argv = arguments.data();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  testsupport::MemoryFolder dir;
  testsupport::TestHost host;
  host.bounds = testsupport::RunBounds{};
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == BusyPrefix && i + 1 < size) {
      host.AddBusyKey(data[++i]);
    } else if (data[i] != BusyPrefix) {
      host.AddKey(data[i]);
    }
  }
  const testsupport::RunOutcome outcome = dir.Run(host);
  if (outcome.hung) Fail("the program stopped reading keys\n" + outcome.consoleText);
  if (outcome.status != 0 && outcome.status != hosts::KeysUsedUpStatus &&
      outcome.status != testsupport::StoppedStatus) {
    Fail("exit status " + std::to_string(outcome.status) + "\n" + outcome.consoleText);
  }
  const std::vector<std::string> problems = dir.Problems();
  if (!problems.empty()) {
    std::string report;
    for (const std::string& p : problems) report += p + "\n";
    Fail(report);
  }
  return 0;
}
