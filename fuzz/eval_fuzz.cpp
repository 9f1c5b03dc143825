// Bytes as a function-set record and an x: the first 3119 bytes are the record's file image
// (a shorter input is padded with zeros), the next six an x as a Real48. F, G, X and H are
// evaluated at that x and at a few fixed points, and every value is shown as FormatNumber
// would. A value that is not finite, a text over ten characters or a report of the numeric
// routines (which no record can reach) stops the run.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "document/function_set.h"
#include "document/function_set_io.h"
#include "document/real48.h"
#include "eval/evaluate.h"
#include "eval/evaluate_internal.h"
#include "eval/forms.h"
#include "eval/numeric.h"
#include "graphics/format_number.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckValue(double v) {
  Check(std::isfinite(v));
  Check(graphics::FormatNumber(v).size() <= 10);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::array<std::uint8_t, document::FunctionSetBytes + 6> input{};
  std::memcpy(input.data(), data, size < input.size() ? size : input.size());
  const document::FunctionSet set =
      document::DecodeFunctionSet(std::span<const std::uint8_t, document::FunctionSetBytes>(
          input.data(), document::FunctionSetBytes));
  const double given = document::DecodeReal48(input.data() + document::FunctionSetBytes);

  for (double x : {given, 0.0, -1.0, 0.5, 2.0, set.Plot.XMin, set.Plot.XMax}) {
    for (int index = 0; index < document::FunctionCount; ++index) {
      CheckValue(eval::EvalFunction(x, set, static_cast<document::Function>(index)));
      // Every form of the function, chosen or not.
      for (const document::FormBlock& block :
           set.Definitions[static_cast<std::size_t>(index)].Forms) {
        CheckValue(eval::EvalPolynomial(x, block));
        CheckValue(eval::EvalBinomialProduct(x, block));
        CheckValue(eval::EvalTrigonometric(x, block));
        CheckValue(eval::EvalExponential(x, block));
        CheckValue(eval::EvalLogarithmic(x, block));
      }
    }
    CheckValue(eval::EvalH(x, set));
  }
  return 0;
}
