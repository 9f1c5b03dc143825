// Bytes as keys: the whole program runs in a fresh directory holding its data files, each byte
// one key code, until the keys are used up. The byte 255 is not a key: it makes the key after it
// one that counts as pressed while the program is busy, so that drawings can be cut short.
// After the run every function-set file must be one whole record that keeps the invariants,
// PWCAL.DAT one whole view mapping, and no other file may have appeared but screenshots. A run
// that stops reading keys while some are left is a hang.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  testsupport::ScratchDirectory dir;
  testsupport::BoundedHost host;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == BusyPrefix && i + 1 < size) {
      host.Keys().AddBusyKey(data[++i]);
    } else if (data[i] != BusyPrefix) {
      host.Keys().AddKey(data[i]);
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
