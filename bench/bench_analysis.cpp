// The questions the trace asks of a plotted curve, over the x range of a plot of PointCount 1000
// searched at four sub-steps a sample, through the plot's own evaluation (the set's forms
// prepared once): /0 a polynomial, 0.1x^5 + x^4 + 0.5x^3 - 3x^2 + 2x + 1 from -9.999 to 9.999
// (beside the standard set's (x + 2)(3x + 4)(5x) for intersections), /1 the waves of the
// benchmark set, sin x beside 0.5 + 0.8 cos 3x from -6.283 to 6.283. A search iteration walks
// every answer in turn from XMin (each call starting from the last answer, the last call
// finding nothing on its way to XMax), so it bounds any one search.
#include <benchmark/benchmark.h>

#include <optional>

#include "analysis/analysis.h"
#include "bench_sets.h"
#include "document/function_set.h"
#include "document/real48.h"
#include "eval/evaluate.h"

namespace {

using document::FormKind;
using document::FunctionSet;
using document::ToReal48;

constexpr int Points = 1000;

FunctionSet PolynomialSet() {
  FunctionSet set;
  document::BuildStandardSet(set);
  document::FormBlock& block = set.Definitions[0].Form(FormKind::Polynomial);
  const double coef[] = {1, 2, -3, 0.5, 1, 0.1};
  const double powers[] = {1, 1, 2, 3, 4, 5};
  for (int i = 0; i < 6; ++i) {
    block.Coef[i] = ToReal48(coef[i]);
    block.PowerNum[i] = powers[i];
    block.PowerDen[i] = 1;
  }
  set.ChosenForm = {FormKind::Polynomial, FormKind::BinomialProduct, FormKind::Polynomial};
  set.Plot.XMin = ToReal48(-9.999);
  set.Plot.XMax = ToReal48(9.999);
  set.Plot.PointCount = Points;
  return set;
}

// F and G of the case's set, prepared as the plot prepares them, and its searched range.
struct Case {
  explicit Case(const benchmark::State& state)
      : set(state.range(0) == 0 ? PolynomialSet() : benchsets::BenchSet('R', Points)),
        f(set, document::Function::F),
        g(set, document::Function::G),
        range{set.Plot.XMin, set.Plot.XMax, (set.Plot.XMax - set.Plot.XMin) / Points / 4} {}
  analysis::Curve F() const {
    return {[this](double x) { return f.At(x); }, document::NoValue};
  }
  analysis::Curve G() const {
    return {[this](double x) { return g.At(x); }, document::NoValue};
  }

  FunctionSet set;
  eval::PreparedFunction f;
  eval::PreparedFunction g;
  analysis::SearchRange range;
};

// Every answer of `next` from XMin on; the count of answers is the "found" counter.
template <class Next>
void WalkAll(benchmark::State& state, const Case& c, Next next) {
  int found = 0;
  for (auto _ : state) {
    found = 0;
    analysis::SearchRange range = c.range;
    while (const std::optional<double> x = next(range)) {
      range.From = *x;
      ++found;
    }
  }
  state.counters["found"] = found;
}

void BM_Zeros(benchmark::State& state) {
  const Case c(state);
  const analysis::Curve f = c.F();
  WalkAll(state, c, [&](const analysis::SearchRange& r) { return analysis::NextZero(f, r); });
}
BENCHMARK(BM_Zeros)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Extrema(benchmark::State& state) {
  const Case c(state);
  const analysis::Curve f = c.F();
  const auto kind = state.range(1) == 0 ? analysis::Extremum::Minimum : analysis::Extremum::Maximum;
  WalkAll(state, c, [&](const analysis::SearchRange& r) -> std::optional<double> {
    const std::optional<analysis::ExtremumPoint> point = analysis::NextExtremum(f, r, kind);
    if (!point) return std::nullopt;
    return point->X;
  });
}
BENCHMARK(BM_Extrema)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"", "max"})
    ->Unit(benchmark::kMillisecond);

void BM_Intersections(benchmark::State& state) {
  const Case c(state);
  const analysis::Curve f = c.F();
  const analysis::Curve g = c.G();
  WalkAll(state, c,
          [&](const analysis::SearchRange& r) { return analysis::NextIntersection(f, g, r); });
}
BENCHMARK(BM_Intersections)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Integral(benchmark::State& state) {
  const Case c(state);
  const analysis::Curve f = c.F();
  for (auto _ : state) {
    benchmark::DoNotOptimize(analysis::IntegralOf(f, c.range.From, c.range.To));
  }
}
BENCHMARK(BM_Integral)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Slope(benchmark::State& state) {
  const Case c(state);
  const analysis::Curve f = c.F();
  for (auto _ : state) benchmark::DoNotOptimize(analysis::SlopeAt(f, 1.2345));
}
BENCHMARK(BM_Slope)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
