// Writes the seed corpus of eval_fuzz: function-set images built from the standard set and the
// evaluation tests' builders, each followed by an x as a Real48. Build and run from the
// repository root after building the document and platform libraries in BUILD:
//   g++ -std=c++20 -Isrc -Itests fuzz/eval_fuzz_seeds.cpp BUILD/src/document/libplotwell_document.a
//       BUILD/src/platform/libplotwell_platform.a -lpng -o /tmp/eval_fuzz_seeds
//   /tmp/eval_fuzz_seeds fuzz/seeds/eval_fuzz
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "document/file_list.h"
#include "document/function_set.h"
#include "document/function_set_io.h"
#include "document/real48.h"
#include "eval/form_builder.h"

namespace {

using document::FunctionSet;
using eval_test::Linear;
using eval_test::MakeBlock;

// One corpus file: name is its file name in the output directory, and the set followed by x makes
// up its bytes.
struct Seed {
  std::string name;
  FunctionSet set;
  double x;
};

FunctionSet Standard() {
  FunctionSet set;
  document::BuildStandardSet(set);
  return set;
}

// Only the first two entries of ChosenForm and the combination change; the third entry and every
// definition stay as the standard set has them.
FunctionSet StandardWith(int kindF, int kindG, int combination) {
  FunctionSet set = Standard();
  set.ChosenForm[0] = document::FormNumber(kindF);
  set.ChosenForm[1] = document::FormNumber(kindG);
  set.Combination = document::CombinationNumber(combination);
  return set;
}

std::vector<Seed> Seeds() {
  std::vector<Seed> seeds;
  seeds.push_back({"standard", Standard(), 1});
  for (int kind = 1; kind <= 5; ++kind) {
    // The two forms run in opposite directions, so five seeds put each form number in both places:
    // kind 1 gives forms 1 and 5 with combination 3, kind 3 gives 3 and 3 with 5, and kind 5 gives
    // 5 and 1 with 7.
    seeds.push_back({"form" + std::to_string(kind), StandardWith(kind, 6 - kind, kind + 2), 0.5});
  }
  seeds.push_back({"roots",
                   eval_test::MakeSet(document::FormKind::Polynomial, Linear(0, 1, {1, 2}),
                                      document::FormKind::Polynomial, Linear(-10, 1, {2, 3}), 7),
                   -8});
  seeds.push_back(
      {"poles",
       eval_test::MakeSet(document::FormKind::Trigonometric,
                          MakeBlock({0, 0, 1, 0, 0, 0, 1, 0}, {{0, 1}}, "ctn", "tanh"),
                          document::FormKind::Logarithmic, MakeBlock({1, 0, 1, 1, 0}, {{0, 1}}), 6),
       38});
  // Real48 reaches about 1.7e38, so an x of 1e30 still fits the six bytes and comes back as itself
  // but for rounding.
  seeds.push_back({"huge",
                   eval_test::MakeSet(document::FormKind::Exponential,
                                      MakeBlock({19.99, 9999, 9999, 9999, 9999}, {{9, 1}}),
                                      document::FormKind::Polynomial,
                                      MakeBlock({9999, 9999, 9999}, {{-9, 7}, {9, 1}}), 4),
                   1e30});
  // A standard set with a few fields spoiled, so that the rest of the record still decodes as
  // usual. The form numbers 0, 6 and -1 all fall outside the 1 to 5 used above, and a power gets
  // the denominator 0. The target demands finite values from such a record too.
  FunctionSet damaged = Standard();
  damaged.ChosenForm = {document::FormNumber(0), document::FormNumber(6), document::FormNumber(-1)};
  damaged.Combination = document::CombinationNumber(9);
  damaged.Definitions[0].Form(document::FormKind::Polynomial).PowerDen[0] = 0;
  damaged.Definitions[1].Form(document::FormKind::Trigonometric).TrigName1.Assign("sec");
  damaged.Definitions[2].Form(document::FormKind::Exponential).Coef[0] = -document::Real48Max;
  seeds.push_back({"damaged", damaged, -1});
  return seeds;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
    return 2;
  }
  for (const Seed& seed : Seeds()) {
    // The image and the x are written with nothing between them, because the target takes the x
    // from the byte right after the record.
    const document::FunctionSetImage image = document::EncodeFunctionSet(seed.set);
    const document::Real48Bytes x = document::EncodeReal48(seed.x);
    std::ofstream out(std::string(argv[1]) + "/" + seed.name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(image.data()),
              static_cast<std::streamsize>(image.size()));
    out.write(reinterpret_cast<const char*>(x.data()), static_cast<std::streamsize>(x.size()));
    // A failed open leaves the stream in a failed state through both writes, so this one test also
    // catches a directory that does not exist; nothing here creates it.
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", seed.name.c_str());
      return 1;
    }
  }
  return 0;
}
