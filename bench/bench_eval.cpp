// Evaluations per second of each form, prepared once as a plot prepares it, and of each
// combination from F and G, over the x values of a 1000-point plot from -9.999 to 9.999, beside
// plain std::pow loops over the same values (one power per x, and the Polynomial below written
// with std::pow).
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "document/function_set.h"
#include "eval/evaluate.h"

namespace {

using document::FormBlock;
using document::FunctionSet;

struct Fraction {
  double num = 1;
  double den = 1;
};

FormBlock Block(std::initializer_list<double> coef, std::initializer_list<Fraction> powers,
                const char* name1 = "sin", const char* name2 = "cos") {
  FormBlock block;
  block.PowerNum.fill(1);
  block.PowerDen.fill(1);
  std::size_t i = 0;
  for (double c : coef) block.Coef[i++] = c;
  i = 0;
  for (Fraction p : powers) {
    block.PowerNum[i] = p.num;
    block.PowerDen[i] = p.den;
    ++i;
  }
  block.TrigName1.Assign(name1);
  block.TrigName2.Assign(name2);
  return block;
}

// One block per form, every term in use:
// 1: {0.1x^5 + x^4 + 0.5x^3 - 3x^2 + 2x + 1}^1
// 2: {(x + 2)(3x + 4)(5x)}^1
// 3: {0.5 + 1x^1 sin(1x) + 2x^1 cos^2(3x + 1)}^1
// 4: {1 + 2x^1 2.7182818^(0.5x + 1)}^1
// 5: {1 + 2x^1 log_10(3x + 4)}^1
FunctionSet BenchSet() {
  FunctionSet set;
  for (auto& definition : set.Definitions) {
    definition.Form(document::FormKind::Polynomial) =
        Block({1, 2, -3, 0.5, 1, 0.1}, {{1, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}});
    definition.Form(document::FormKind::BinomialProduct) = Block({0, 1, 2, 3, 4, 5, 0}, {});
    definition.Form(document::FormKind::Trigonometric) =
        Block({0, 0.5, 1, 1, 0, 2, 3, 1}, {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {2, 1}});
    definition.Form(document::FormKind::Exponential) = Block({2.7182818, 1, 2, 0.5, 1}, {});
    definition.Form(document::FormKind::Logarithmic) = Block({10, 1, 2, 3, 4}, {});
  }
  set.ChosenForm = {document::FormKind::Polynomial, document::FormKind::BinomialProduct,
                    document::FormKind::Polynomial};
  set.Combination = document::Combination::FPlusG;
  return set;
}

std::vector<double> PlotXs() {
  constexpr int Points = 1000;
  std::vector<double> xs;
  for (int i = 0; i < Points; ++i) xs.push_back(-9.999 + i * (2 * 9.999 / (Points - 1)));
  return xs;
}

void BM_EvalFunction(benchmark::State& state) {
  FunctionSet set = BenchSet();
  set.ChosenForm[0] = document::FormNumber(static_cast<int>(state.range(0)));
  const std::vector<double> xs = PlotXs();
  const eval::PreparedFunction f(set, document::Function::F);
  for (auto _ : state) {
    for (double x : xs) benchmark::DoNotOptimize(f.At(x));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(xs.size()));
}
BENCHMARK(BM_EvalFunction)->DenseRange(1, 5)->ArgName("form");

// F is the Polynomial, G the BinomialProduct: F(x) and G(x), then H from them.
void BM_EvalH(benchmark::State& state) {
  FunctionSet set = BenchSet();
  set.Combination = document::CombinationNumber(static_cast<int>(state.range(0)));
  const std::vector<double> xs = PlotXs();
  const eval::PreparedFunction f(set, document::Function::F);
  const eval::PreparedFunction g(set, document::Function::G);
  for (auto _ : state) {
    for (double x : xs) {
      benchmark::DoNotOptimize(eval::CombineH(set.Combination, f.At(x), g.At(x), f, g));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(xs.size()));
}
BENCHMARK(BM_EvalH)->DenseRange(1, 8)->ArgName("combination");

void BM_StdPow(benchmark::State& state) {
  const std::vector<double> xs = PlotXs();
  double p = 3;
  benchmark::DoNotOptimize(p);  // a power the compiler cannot turn into multiplications
  for (auto _ : state) {
    for (double x : xs) benchmark::DoNotOptimize(std::pow(x, p));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(xs.size()));
}
BENCHMARK(BM_StdPow);

// The Polynomial of the bench set with one std::pow per term, as a direct program would.
void BM_StdPowPolynomial(benchmark::State& state) {
  const std::vector<double> xs = PlotXs();
  std::array<double, 6> c = {1, 2, -3, 0.5, 1, 0.1};
  std::array<double, 6> p = {1, 1, 2, 3, 4, 5};
  benchmark::DoNotOptimize(c);
  benchmark::DoNotOptimize(p);
  for (auto _ : state) {
    for (double x : xs) {
      double s = c[0];
      for (std::size_t i = 1; i <= 5; ++i) s = s + c[i] * std::pow(x, p[i]);
      benchmark::DoNotOptimize(std::pow(s, p[0]));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(xs.size()));
}
BENCHMARK(BM_StdPowPolynomial);

}  // namespace
