// Bytes as "DEFAULT.TPW", of any length: the whole program starts on that file in a fresh
// directory and runs a fixed script over it: every plot command, the H editor, the F, G and X
// editors walked over every slot of every form, the plot-parameter editor (which saves the set
// again) and the plots once more. A damaged record must never crash, hang or reach undefined
// behaviour. A file shorter than one record ends the start-up with error 100 and stays as it
// was; otherwise the script ends with Quit (or, where a report of the numeric routines took
// some of its keys, with the keys used up), "DEFAULT.TPW" is left as it was or as one whole
// record, and every other file keeps the invariants.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "document/function_set_io.h"
#include "hosts/headless_host.h"
#include "platform/files.h"
#include "support/whole_program.h"

namespace {

std::string Repeat(const std::string& keys, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += keys;
  return text;
}

// Every slot of the form the editor opens on, then of each form below it, then back up.
std::string WalkEditor(char letter) {
  return std::string(1, letter) + Repeat(Repeat("{right}", 16) + "{down}", 5) + Repeat("{up}", 5) +
         "{esc}";
}

const std::string& Script() {
  static const std::string script = "L{enter}M{enter}N{enter}O{enter}H{down}{down}{up}{enter}" +
                                    WalkEditor('F') + WalkEditor('G') + WalkEditor('E') + "K" +
                                    Repeat("{down}", 7) + "{enter}" +
                                    "L{enter}M{enter}N{enter}O{enter}q";
  return script;
}

void Fail(const std::string& what) {
  std::fprintf(stderr, "record_fuzz: %s\n", what.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  testsupport::ScratchDirectory dir;
  dir.Write("DEFAULT.TPW", data, size);
  testsupport::BoundedHost host;
  testsupport::QueueKeys(host, Script());

  const testsupport::RunOutcome outcome = dir.Run(host);
  if (outcome.hung) Fail("the program stopped reading keys\n" + outcome.consoleText);
  const bool whole = size >= document::FunctionSetBytes;
  const bool endedWell = whole ? outcome.status == 0 || outcome.status == hosts::KeysUsedUpStatus ||
                                     outcome.status == testsupport::StoppedStatus
                               : outcome.status == platform::IoReadPastEnd;
  if (!endedWell)
    Fail("exit status " + std::to_string(outcome.status) + "\n" + outcome.consoleText);

  std::vector<std::string> problems = dir.Problems({"DEFAULT.TPW"});
  const std::vector<std::uint8_t> saved = dir.Read("DEFAULT.TPW");
  const bool asGiven = saved == std::vector<std::uint8_t>(data, data + size);
  if (!asGiven && (!whole || saved.size() != document::FunctionSetBytes)) {
    problems.push_back("DEFAULT.TPW: " + std::to_string(saved.size()) + " bytes");
  }
  if (!problems.empty()) {
    std::string report;
    for (const std::string& p : problems) report += p + "\n";
    Fail(report);
  }
  return 0;
}
