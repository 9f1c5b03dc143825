// Bytes as "DEFAULT.TPW", of any length, read through the program's file services from a folder
// held in memory, as the start-up reads it; then what interprets a set without drawing it: the
// plot-parameter editor's text of every item, the problem a plot command would report, each
// function's formula in words, X, F, G and H at samples across the x range, and the set
// written back and read again. A damaged record must never crash, hang or reach undefined
// behaviour. A file shorter than one record fails with error 100 and stays as it was; a longer
// one is read as its first record. Written back, the set reads back as the same set, and its
// bytes do not change on a second round. Nothing is drawn, so the target runs thousands of
// inputs a second; keys_fuzz runs the screens on the sets the program makes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "document/function_set_io.h"
#include "eval/evaluate.h"
#include "eval/evaluate_internal.h"
#include "graphics/formula_words.h"
#include "hosts/headless_host.h"
#include "platform/files.h"
#include "platform/machine.h"
#include "platform/program_exit.h"
#include "plot/parameter_editor.h"
#include "plot/plot_driver.h"
#include "support/memory_file_system.h"

namespace {

using document::Function;
using document::FunctionSet;

void Fail(const std::string& what) {
  std::fprintf(stderr, "record_fuzz: %s\n", what.c_str());
  std::abort();
}

// Everything but the drawing that a plot command and the editors do with the set. The results
// are folded into one number so that none of the work can be left out.
double Interpret(const FunctionSet& set) {
  double sum = 0;
  std::size_t text = 0;
  for (int item = 1; item <= plot::ParameterItemCount; ++item)
    text += plot::ParameterValueText(set, item).size();
  text += plot::PlotParameterProblem(set.Plot).size();
  for (const Function f : {Function::F, Function::G, Function::X, Function::H})
    text += graphics::FormulaWords(f, set).size();
  constexpr int Samples = 16;
  for (int k = 0; k <= Samples; ++k) {
    const double x = set.Plot.XMin + (set.Plot.XMax - set.Plot.XMin) * k / Samples;
    for (const Function f : {Function::F, Function::G, Function::X})
      sum += eval::EvalFunction(x, set, f);
    sum += eval::EvalH(x, set);
  }
  return sum + static_cast<double>(text);
}

}  // namespace

// The program's reports of failed file steps (every short file's) are part of what it does,
// not findings.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::cerr.setstate(std::ios::badbit);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> given(data, data + size);
  testsupport::MemoryFileSystem folder;
  folder.Put("DEFAULT.TPW", given);
  hosts::HeadlessHost host;
  platform::Machine machine(host, folder);

  FunctionSet set;
  const int status = platform::RunToEnd(machine, [&](platform::Machine& m) {
    set = document::ReadFunctionSet(m.files, "DEFAULT.TPW").Value();
  });
  const bool whole = size >= document::FunctionSetBytes;
  if (status != (whole ? 0 : platform::IoReadPastEnd))
    Fail("exit status " + std::to_string(status) + "\n" + machine.console.Text());
  if (folder.Contents().at("DEFAULT.TPW") != given) Fail("the file was changed by reading it");
  if (!whole) return 0;

  volatile double folded = Interpret(set);
  (void)folded;

  machine.files.EndStartUp();
  if (!document::WriteFunctionSet(machine.files, set, "DEFAULT.TPW")) Fail("the write failed");
  const std::vector<std::uint8_t> once = folder.Contents().at("DEFAULT.TPW");
  if (once.size() != document::FunctionSetBytes) Fail(std::to_string(once.size()) + " bytes");
  const platform::Result<FunctionSet> again =
      document::ReadFunctionSet(machine.files, "DEFAULT.TPW");
  if (!again) Fail("the written set cannot be read");
  const document::FunctionSetImage twice = document::EncodeFunctionSet(again.Value());
  if (!std::equal(twice.begin(), twice.end(), once.begin())) Fail("the set changed on a round");
  return 0;
}
