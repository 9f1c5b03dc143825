// Writes the dense case of the comparison as a set file: F(x) = x and X(x) = x as in the
// standard set, G(x) = sin x in the Trigonometric form, H = F + G, PointCount 1000, over the
// standard window.
//   compare_dense_set FILE
#include <cstdio>

#include "document/file_list.h"
#include "document/function_set.h"
#include "document/function_set_io.h"
#include "document/real48.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: compare_dense_set FILE\n");
    return 2;
  }
  document::FunctionSet set;
  document::BuildStandardSet(set);
  // c1 + c2 x^0 sin(c3 x) + c5 x^0 sin(c6 x) with c2 = c3 = 1 and every other constant 0.
  document::FormBlock& sine =
      set.Definition(document::Function::G).Form(document::FormKind::Trigonometric);
  sine.Coef.fill(0);
  sine.PowerNum.fill(1);
  sine.PowerDen.fill(1);
  sine.PowerNum[0] = 0;
  sine.PowerNum[3] = 0;
  sine.Coef[2] = document::ToReal48(1);
  sine.Coef[3] = document::ToReal48(1);
  sine.TrigName1.Assign("sin");
  sine.TrigName2.Assign("sin");
  set.ChosenForm[document::Index(document::Function::G)] = document::FormKind::Trigonometric;
  set.Combination = document::Combination::FPlusG;
  set.Plot.PointCount = 1000;
  const document::FunctionSetImage image = document::EncodeFunctionSet(set);
  std::FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr || std::fwrite(image.data(), 1, image.size(), out) != image.size() ||
      std::fclose(out) != 0) {
    std::fprintf(stderr, "compare_dense_set: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
