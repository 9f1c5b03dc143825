// Writes the seed corpora of the whole-program fuzz targets: key scripts that reach every
// command and screen for keys_fuzz (a busy key as the byte 255 before it), one of them a long
// session through all of them, and function-set files for record_fuzz, from the standard set
// with one or more fields changed or damaged.
// Built in the fuzz build; run from the repository root:
//   build-fuzz/bin/program_fuzz_seeds fuzz/seeds
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "document/file_list.h"
#include "document/function_set.h"
#include "document/function_set_io.h"
#include "document/real48.h"
#include "hosts/key_script.h"

namespace {

using document::FunctionSet;

// One corpus file for either target: its file name and its exact bytes, keys for one and a record
// image for the other.
struct Seed {
  std::string name;
  std::vector<std::uint8_t> bytes;
};

// Turns a readable script into the byte form keys_fuzz takes: an ordinary key is its code, and a
// busy key is 255 followed by its code, so L{busy}x becomes L, 255, x. Steps of other kinds leave
// no byte. A code has to fit in one byte and cannot be 255, which the target reads as the prefix.
// A script that does not parse ends the program with status 1 before its corpus is written.
std::vector<std::uint8_t> Keys(const std::string& script) {
  const platform::Result<std::vector<hosts::ScriptStep>> parsed = hosts::ParseKeyScript(script);
  if (!parsed) {
    std::fprintf(stderr, "bad script %s: %s\n", script.c_str(), parsed.Error().Reason.c_str());
    std::exit(1);
  }
  std::vector<std::uint8_t> bytes;
  for (const hosts::ScriptStep& step : parsed.Value()) {
    if (step.kind == hosts::ScriptStep::BusyKey) bytes.push_back(255);
    if (step.kind == hosts::ScriptStep::Key || step.kind == hosts::ScriptStep::BusyKey) {
      bytes.push_back(static_cast<std::uint8_t>(step.code));
    }
  }
  return bytes;
}

std::vector<Seed> KeySeeds() {
  std::vector<Seed> seeds = {
      {"menu", Keys("{down}{down}{right}{up}{left}{down}{down}{down}{down}{down}{down}{left}zrq")},
      {"texts", Keys("A{enter}{enter}{enter}b{enter}{enter}{enter}D{enter}{enter}q")},
      {"calibrate", Keys("C{enter}{up}{up}{right}{down}{left}{enter}q")},
      {"edit_f", Keys("F5{right}-2.5{right}{down}3/2{right}{right}{right}sec{bs}{bs}{bs}"
                      "tanh{right}{down}e{right}19.9{esc}q")},
      {"edit_g", Keys("G{down}{down}{right}{right}{right}ctn{right}{right}{right}{right}"
                      "{right}{right}{right}cosh{enter}{enter}q")},
      {"edit_x", Keys("E{down}{down}{down}{right}-7/4{right}0/1{right}10000{esc}q")},
      {"edit_h", Keys("H{down}{down}{down}{down}{enter}N{enter}q")},
      {"files", Keys("I1abc{enter}{right}3Two_2{enter}{left}1{enter}9x{enter}NEW{enter}"
                     "{right}{right}2{left}4q")},
      {"files_quit", Keys("I{right}6")},
      {"save", Keys("K-3{down}4{down}-2{down}2{down}500{down}P{down}3{enter}{enter}Jq")},
      {"elliptic", Keys("K{down}{down}{down}{down}{down}E{down}1.5{esc}L{enter}O{enter}q")},
      {"plots", Keys("L{enter}M{enter}N{enter}O{enter}q")},
      {"plot_stopped", Keys("L{busy}x{enter}N{busy}{enter}O{busy}{esc}{enter}q")},
      {"patterns", Keys("P{busy}{enter}P{enter}q")},
  };
  // Every script but its Quit, one after the other, then Quit: thousands of keys.
  std::vector<std::uint8_t> session;
  // The session is one input and so one run in one folder: the later rounds work on whatever sets
  // and files the earlier ones left behind, which the single scripts never meet. Each script has
  // to finish where the next one can start.
  for (int round = 0; round < 4; ++round) {
    for (const Seed& seed : seeds) {
      // Only a final q is cut off, since with it the run would end at the first script and the
      // rest of the keys would go unused.
      const bool quits = !seed.bytes.empty() && seed.bytes.back() == 'q';
      // This script ends in 6 and not in q, so the cut would leave its ending in place; it is
      // skipped by name instead.
      if (seed.name != "files_quit")
        session.insert(session.end(), seed.bytes.begin(), seed.bytes.end() - (quits ? 1 : 0));
    }
  }
  session.push_back('q');
  // Added only after the loops: growing the vector while they walk it would invalidate their
  // iterators, and the session would take itself in.
  seeds.push_back({"session", session});
  return seeds;
}

FunctionSet Standard() {
  FunctionSet set;
  document::BuildStandardSet(set);
  return set;
}

// The braces choose the vector's iterator-range constructor, so the result is a copy of the whole
// image.
std::vector<std::uint8_t> Image(const FunctionSet& set) {
  const document::FunctionSetImage image = document::EncodeFunctionSet(set);
  return {image.begin(), image.end()};
}

// Each call starts from a fresh standard set, so a seed differs from it only in what its own
// change touches, and no change carries over to the next seed.
Seed Changed(const std::string& name, const std::function<void(FunctionSet&)>& change) {
  FunctionSet set = Standard();
  change(set);
  return {name, Image(set)};
}

std::vector<Seed> RecordSeeds() {
  std::vector<Seed> seeds;
  seeds.push_back({"standard", Image(Standard())});
  for (int kind = 1; kind <= document::FormCount; ++kind) {
    seeds.push_back(Changed("form" + std::to_string(kind), [kind](FunctionSet& s) {
      // Kind 2 gives forms 2, 4 and 1 with combination 5. The third function keeps form 1 except
      // at kind 3, where all three have form 3.
      s.ChosenForm = {document::FormNumber(kind), document::FormNumber(6 - kind),
                      document::FormNumber(kind == 3 ? 3 : 1)};
      s.Combination = document::CombinationNumber(kind + 3);
    }));
  }
  seeds.push_back(Changed("polar", [](FunctionSet& s) {
    s.Plot.Coordinates = document::CoordinateSystem::Polar;
    s.ChosenForm[0] = document::FormKind::Trigonometric;
    s.Plot.PointCount = 999;
  }));
  seeds.push_back(Changed("elliptic", [](FunctionSet& s) {
    s.Plot.Coordinates = document::CoordinateSystem::Elliptical;
    s.Plot.YMin = document::ToReal48(-1.59);
    s.Plot.YMax = document::ToReal48(1.59);
    s.Plot.FociDistance = document::ToReal48(9.5);
  }));
  // An x range of no width and a y range upside down. In record_fuzz the width 5 - 5 is 0, so all
  // 17 samples of Interpret fall on x = 5.
  seeds.push_back(Changed("ranges", [](FunctionSet& s) {
    s.Plot.XMin = document::ToReal48(5);
    s.Plot.XMax = document::ToReal48(5);
    s.Plot.YMin = document::ToReal48(9e6);
    s.Plot.YMax = document::ToReal48(-9e6);
    s.Plot.PointCount = 0;
  }));
  // Every form of every function gets the extremes, not just the chosen ones, so whichever form is
  // evaluated meets them. The x range is twice Real48Max wide, too much for a Real48 but well
  // within the double that Interpret computes it in. The point count is the largest a signed
  // 16-bit integer holds.
  seeds.push_back(Changed("huge", [](FunctionSet& s) {
    for (document::FunctionDefinition& d : s.Definitions) {
      for (document::FormBlock& b : d.Forms) {
        b.Coef.fill(document::Real48Max);
        b.PowerNum.fill(-document::Real48Max);
      }
    }
    s.Plot.XMin = -document::Real48Max;
    s.Plot.XMax = document::Real48Max;
    s.Plot.PointCount = 32767;
  }));
  seeds.push_back(Changed("damaged", [](FunctionSet& s) {
    s.ChosenForm = {document::FormNumber(0), document::FormNumber(6), document::FormNumber(-1)};
    s.Combination = document::CombinationNumber(9);
    s.Plot.Coordinates = document::CoordinateSystemNamed('Z');
    s.Plot.PointCount = -5;
    s.Definitions[0].Form(document::FormKind::Polynomial).PowerDen[0] = 0;
    s.Definitions[1].Form(document::FormKind::Trigonometric).TrigName1.Assign("sec");
    // The length is set directly, without Assign and without touching the characters, so the two
    // no longer agree.
    s.Definitions[1].Form(document::FormKind::Trigonometric).TrigName2.length = 200;
    s.Definitions[2].Form(document::FormKind::Exponential).Coef[0] = -document::Real48Max;
  }));
  std::vector<std::uint8_t> longer = Image(Standard());
  // A whole record with 50 bytes after it: record_fuzz must read the first record, and the file it
  // writes back must be one record long again, without this tail.
  longer.resize(longer.size() + 50, 0xAA);
  seeds.push_back({"longer", longer});
  std::vector<std::uint8_t> shorter = Image(Standard());
  // Less than the 3119 bytes of a record, so the read has to fail with the read-past-end status
  // and leave the file as it was.
  shorter.resize(3000);
  seeds.push_back({"shorter", shorter});
  return seeds;
}

// Makes the directory with its parents if need be and replaces seeds of the same name. Other files
// there stay, so a seed renamed or dropped above leaves its old file in the corpus. The first file
// that fails ends the writing.
bool WriteAll(const std::filesystem::path& dir, const std::vector<Seed>& seeds) {
  std::filesystem::create_directories(dir);
  for (const Seed& seed : seeds) {
    std::ofstream out(dir / seed.name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(seed.bytes.data()),
              static_cast<std::streamsize>(seed.bytes.size()));
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", (dir / seed.name).c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s SEED_DIRECTORY\n", argv[0]);
    return 2;
  }
  const std::filesystem::path root = argv[1];
  // The subfolders bear the names of the targets they feed. If the key seeds cannot be written,
  // the record seeds are not attempted.
  return WriteAll(root / "keys_fuzz", KeySeeds()) && WriteAll(root / "record_fuzz", RecordSeeds())
             ? 0
             : 1;
}
