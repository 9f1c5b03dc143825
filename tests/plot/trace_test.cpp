/*
 * Drives the plot command end to end on a headless machine: a case builds a function set, queues a
 * key script, runs the plot, then checks what the {readout}, {text} and {shot} steps captured, and
 * in some tests the outcome and the ranges left in the set. Captures are matched to expectations
 * by position, so a script and its expected lines must be changed together. The command works on
 * the caller's set by reference, which is why the cases build or copy a set of their own.
 */
#include "plot/trace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "document/file_list.h"
#include "document/real48.h"
#include "eval/form_builder.h"
#include "graphics/view_mapping.h"
#include "plot/plot_driver.h"
#include "plot/plot_words.h"
#include "plot/trace_readout.h"
#include "support/test_machine.h"

namespace plot {
namespace {

using document::FormKind;
using document::FunctionSet;
using document::ToReal48;
using eval_test::Fraction;
using eval_test::MakeBlock;

constexpr double Pi = std::numbers::pi;

using testsupport::UncalibratedView;

// F and G of the given forms, X(x) = x, plotted over the given ranges with 100 points.
FunctionSet SetOf(FormKind kindF, const document::FormBlock& f, FormKind kindG,
                  const document::FormBlock& g, char coordinates, double xmin, double xmax,
                  double ymin, double ymax) {
  FunctionSet set = eval_test::MakeSet(kindF, f, kindG, g, 1);
  // Filled by position, so the order here must follow the member order of Plot. The bounds go
  // through ToReal48, so one such as -1.59 is stored slightly rounded.
  set.Plot = {ToReal48(xmin),
              ToReal48(xmax),
              ToReal48(ymin),
              ToReal48(ymax),
              2,
              100,
              document::CoordinateSystemNamed(coordinates)};
  return set;
}

// c0 + c1 x^p1 + c2 x^p2 + ...
document::FormBlock Polynomial(std::initializer_list<double> coef,
                               std::initializer_list<Fraction> powers) {
  // The constant term takes the first slot with the power 1/1, so the given powers start at the
  // second coefficient: {-2, 1} with {{2, 1}} is -2 + x^2. Powers are fractions, and {1, 2} gives
  // a square root.
  std::vector<Fraction> all{{1, 1}};
  all.insert(all.end(), powers);
  document::FormBlock block = MakeBlock(coef);
  // Slots beyond the given powers keep what MakeBlock put there.
  for (std::size_t i = 0; i < all.size(); ++i) {
    block.PowerNum[i] = all[i].num;
    block.PowerDen[i] = all[i].den;
  }
  return block;
}

// c1 + c2 t(c3 x) (x^0 in front, so x = 0 itself is undefined).
document::FormBlock Trig(double c1, double c2, double c3, const char* name) {
  // The leading 0 is the coefficient of the x^0 term, so that term adds nothing to the value. The
  // trigonometric cases below plot from x = 0.5, clear of the undefined point.
  return MakeBlock({0, c1, c2, c3}, {{0, 1}}, name, name);
}

// c1 + base^x and c1 + log_base(x) (x^0 in front).
document::FormBlock Exponential(double base, double c1) {
  // The base comes first and the constant second: Exponential(2, -3) is 2^x - 3, with its zero at
  // log2(3).
  return MakeBlock({base, c1, 1, 1}, {{0, 1}});
}
document::FormBlock Logarithm(double base, double c1) {
  // The block is laid out as in Exponential; the FormKind passed beside it to SetOf is what makes
  // it a logarithm.
  return MakeBlock({base, c1, 1, 1}, {{0, 1}});
}

// The plot command on a headless machine with a key script after the plot; every {readout r}
// of the script keeps the band's first line in `lines` (empty when none is shown).
struct TraceRun : testsupport::TestMachine {
  std::vector<std::string> lines;

  PlotOutcome Run(FunctionSet& set, Curves curves, const std::string& script) {
    // The whole script is queued before the command starts, so it must itself hold the keys that
    // end the plot; the callers finish with {enter}.
    Type(script);
    const PlotOutcome outcome = PlotCommand(machine, UncalibratedView(), curves, set);
    // Without a line break find gives npos and substr keeps the whole text. Lines are appended,
    // not replaced, so a case needs a fresh TraceRun to keep them in step with its own {readout r}
    // steps.
    for (const std::string& r : host.readouts) lines.push_back(r.substr(0, r.find('\n')));
    return outcome;
  }
};

// The number after "name = " in a read-out line; NaN when it is not there.
double Field(const std::string& line, const std::string& name) {
  // Searching for the name together with " = " keeps "x" from matching inside "F(x) = ", where a
  // bracket follows the x.
  const std::size_t at = line.find(name + " = ");
  // NaN fails EXPECT_NEAR whatever the tolerance, so a field missing from the line is reported as
  // a failure.
  if (at == std::string::npos) return std::nan("");
  // The 3 skips " = "; strtod then stops at the blanks before the next field.
  return std::strtod(line.c_str() + at + name.size() + 3, nullptr);
}

// The band shows ten significant digits; an extremum's x is found to a millionth.
constexpr double Shown = 1e-9;
// Only x needs this wider margin, because a curve is flat at its extremum: an error of 1e-6 in x
// moves x^3 - 3x near x = 1 by about 3e-12, so F(x) is still held to Shown.
constexpr double ExtremumX = 1e-6;

TEST(Trace, FindsWhatTheClosedFormsSay) {
  using K = FormKind;
  // The constant 0, standing in for whichever of F and G a case does not draw.
  const auto none = MakeBlock({0});
  struct Expect {
    std::string field;  // "x", "F(x)", "radius", ...: a number the line shows; "": the last
    double value;
    double tolerance = Shown;  // relative, or absolute below 1
  };
  struct Case {
    std::string name;
    FunctionSet set;
    Curves curves;
    std::string keys;
    // For each {readout r}: the words the line holds and the numbers it shows.
    std::vector<std::pair<std::string, std::vector<Expect>>> lines;
  };
  const double sqrt2 = std::sqrt(2.0);
  const double sqrt3 = std::sqrt(3.0);
  // Keys in a script build on each other. A search starts from where the last one left the cursor:
  // on x^2 - 2, {home} and three z find -1.414213562, then 1.414213562, then nothing. The first a
  // marks a point and the second integrates from it to the cursor: from 0 to 3, x^2 - 2 gives 9 -
  // 6 = 3.
  const std::vector<Case> cases = {
      {"x^2 - 2: both zeros, then none",
       SetOf(K::Polynomial, Polynomial({-2, 1}, {{2, 1}}), K::Polynomial, none, 'R', -3, 3, -5, 5),
       Curves::F,
       "{home}z{readout r}z{readout r}z{readout r}",
       {{"F  zero", {{"x", -sqrt2}}},
        {"F  zero", {{"x", sqrt2}}},
        {"no zero to the right of x = 1.414213562", {}}}},
      {"x^2 - 2: a typed x, the slope and the integral from 0 to 3",
       SetOf(K::Polynomial, Polynomial({-2, 1}, {{2, 1}}), K::Polynomial, none, 'R', -3, 3, -5, 5),
       Curves::F,
       "{right}g1.5{enter}{readout r}s{readout r}g0{enter}ag3{enter}a{readout r}",
       {{"F  x = 1.5", {{"F(x)", 0.25}}},
        {"slope", {{"dF/dx", 3}}},
        {"integral from x = 0 to 3", {{"", 3}}}}},
      {"x^2 - 2: a typed x outside the range or not a number moves nothing",
       SetOf(K::Polynomial, Polynomial({-2, 1}, {{2, 1}}), K::Polynomial, none, 'R', -3, 3, -5, 5),
       Curves::F,
       "{home}G20{enter}{readout r}g1.2.3{enter}{readout r}{right}{left}{readout r}",
       {{"x = 20 is outside the plotted range, -3 to 3", {}},
        {"not a number: 1.2.3", {}},
        {"F  x = -3", {{"F(x)", 7}}}}},
      {"x^3 - 3x: maximum, minimum, the zeros",
       SetOf(K::Polynomial, Polynomial({0, 1, -3}, {{3, 1}, {1, 1}}), K::Polynomial, none, 'R', -3,
             3, -5, 5),
       Curves::F,
       "{home}x{readout r}m{readout r}x{readout r}{home}z{readout r}z{readout r}z{readout r}",
       {{"F  maximum", {{"x", -1, ExtremumX}, {"F(x)", 2}}},
        {"F  minimum", {{"x", 1, ExtremumX}, {"F(x)", -2}}},
        {"no maximum to the right", {}},
        {"F  zero", {{"x", -sqrt3}}},
        {"F  zero", {{"x", 0}}},
        {"F  zero", {{"x", sqrt3}}}}},
      {"1/x: no zero across the pole, no integral across it",
       SetOf(K::Polynomial, Polynomial({0, 1}, {{-1, 1}}), K::Polynomial, none, 'R', -2, 2, -5, 5),
       Curves::F,
       "{home}z{readout r}a{end}a{readout r}{home}m{readout r}",
       {{"F  no zero to the right of x = -2", {}},
        {"F  is undefined somewhere from x = -2 to 2: no integral", {}},
        {"F  no minimum to the right of x = -2", {}}}},
      {"(x - 1)^2 touches the axis at its minimum",
       SetOf(K::Polynomial, Polynomial({1, 1, -2}, {{2, 1}, {1, 1}}), K::Polynomial, none, 'R', -2,
             3, -5, 5),
       Curves::F,
       "{home}z{readout r}{home}m{readout r}",
       {{"F  zero", {{"x", 1}}}, {"F  minimum", {{"x", 1, ExtremumX}, {"F(x)", 0}}}}},
      {"sqrt(x) - 1: the zero, the slope there, none at the end of the domain",
       SetOf(K::Polynomial, Polynomial({-1, 1}, {{1, 2}}), K::Polynomial, none, 'R', -1, 3, -5, 5),
       Curves::F,
       "{home}z{readout r}s{readout r}g0{enter}s{readout r}",
       {{"F  zero", {{"x", 1}}}, {"slope", {{"dF/dx", 0.5}}}, {"F  has no slope at x = 0", {}}}},
      {"sin x: zeros at pi and 2 pi, the slope at pi, the integral between them",
       SetOf(K::Trigonometric, Trig(0, 1, 1, "sin"), K::Polynomial, none, 'R', 0.5, 7, -2, 2),
       Curves::F,
       "{home}z{readout r}s{readout r}az{readout r}a{readout r}",
       {{"F  zero", {{"x", Pi}}},
        {"slope", {{"dF/dx", -1}}},
        {"F  zero", {{"x", 2 * Pi}}},
        {"integral from x = 3.14159265", {{"", -2}}}}},
      {"2^x - 3 and log2(x) - 1.5: their zeros",
       SetOf(K::Exponential, Exponential(2, -3), K::Logarithmic, Logarithm(2, -1.5), 'R', 0.5, 4,
             -5, 5),
       Curves::FAndG,
       "{home}z{readout r}{up}{home}z{readout r}",
       {{"F  zero", {{"x", std::log2(3.0)}}}, {"G  zero", {{"x", std::pow(2.0, 1.5)}}}}},
      {"x^2 and x + 2 meet twice",
       SetOf(K::Polynomial, Polynomial({0, 1}, {{2, 1}}), K::Polynomial, Polynomial({2, 1}, {}),
             'R', -3, 3, -5, 10),
       Curves::FAndG,
       "{home}i{readout r}i{readout r}i{readout r}",
       {{"F  meets G", {{"x", -1}, {"F(x)", 1}}},
        {"F  meets G", {{"x", 2}, {"F(x)", 4}}},
        {"F  does not meet G to the right of x = 2", {}}}},
      {"G alone: its zero and no other curve to meet",
       SetOf(K::Polynomial, none, K::Polynomial, Polynomial({-2, 1}, {{2, 1}}), 'R', 0, 3, -5, 5),
       Curves::G,
       "{home}z{readout r}i{readout r}",
       {{"G  zero", {{"x", sqrt2}}}, {"G  is the only curve drawn", {}}}},
      {"H = F + G = 2x: Up walks F, G, H and the slope of H is 2",
       SetOf(K::Polynomial, Polynomial({0, 1}, {}), K::Polynomial, Polynomial({0, 1}, {}), 'R', -3,
             3, -5, 5),
       Curves::FGAndH,
       "{right}{up}{up}g1{enter}{readout r}s{readout r}{up}{readout r}{down}{down}{readout r}",
       {{"H  x = 1", {{"H(x)", 2}}},
        {"H  slope", {{"dH/dx", 2}}},
        {"F  x = 1", {{"F(x)", 1}}},
        {"G  x = 1", {{"G(x)", 1}}}}},
      {"a polar rose 2 cos 2x: its largest radius, at the angle pi",
       SetOf(K::Trigonometric, Trig(0, 2, 2, "cos"), K::Polynomial, none, 'P', 0.5, 3.5, -3, 3),
       Curves::F,
       "{home}x{readout r}",
       {{"F  maximum", {{"x", Pi, ExtremumX}, {"angle", Pi, ExtremumX}, {"radius", 2}}}}},
      {"elliptical mu = 1 + sin(x) / 2: its largest mu, at nu = pi / 2",
       SetOf(K::Trigonometric, Trig(1, 0.5, 1, "sin"), K::Polynomial, none, 'E', 0.5, 3, -1.59,
             1.59),
       Curves::F,
       "{home}x{readout r}",
       {{"F  maximum", {{"x", Pi / 2, ExtremumX}, {"mu", 1.5}, {"nu", Pi / 2, ExtremumX}}}}},
  };
  for (const Case& c : cases) {
    TraceRun run;
    // The cases are const and the command takes its set by reference, so it gets a copy.
    FunctionSet set = c.set;
    // {esc} leaves the trace and {enter} ends the plot. No script in this table zooms or moves
    // past an edge, so the ranges must be kept.
    EXPECT_EQ(run.Run(set, c.curves, c.keys + "{esc}{enter}"), PlotOutcome::RangesKept) << c.name;
    // Has to stop the test on a mismatch, because the loop below indexes both lists with the same
    // i.
    ASSERT_EQ(run.lines.size(), c.lines.size()) << c.name;
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      const std::string& line = run.lines[i];
      EXPECT_NE(line.find(c.lines[i].first), std::string::npos) << c.name << ": " << line;
      // A found zero's value is said as 0, never as the rounding left where the search stopped.
      if (line.find("  zero  ") != std::string::npos) {
        // The two blanks on each side of "zero" select found zeros only; "no zero to the right"
        // has single blanks and is passed over.
        EXPECT_TRUE(line.ends_with("(x) = 0")) << c.name << ": " << line;
      }
      for (const Expect& e : c.lines[i].second) {
        // An integral's value has no name of its own and "x = " stands earlier in the line, so the
        // number is read after the last "= ".
        const double shown = e.field.empty()
                                 ? std::strtod(line.c_str() + line.rfind("= ") + 2, nullptr)
                                 : Field(line, e.field);
        // The max keeps the margin from vanishing when the expected value is 0. At 2 pi it is
        // about 6.3e-9, well above the 5e-10 that rounding to ten digits can cost.
        EXPECT_NEAR(shown, e.value, e.tolerance * std::max(1.0, std::fabs(e.value)))
            << c.name << ": " << line;
      }
    }
  }
}

// The standard set's F = x and G, and X(x) = x or 2x.
FunctionSet StandardIn(char coordinates, double scaleOfX) {
  FunctionSet set;
  document::BuildStandardSet(set);
  // X is replaced in two steps that belong together: the polynomial form is chosen, and the block
  // for that same form is written.
  set.ChosenForm[document::Index(document::Function::X)] = FormKind::Polynomial;
  set.Definition(document::Function::X).Form(FormKind::Polynomial) = Polynomial({0, scaleOfX}, {});
  set.Plot.Coordinates = document::CoordinateSystemNamed(coordinates);
  // Only the elliptical plot gets a y range of its own; the other two keep that of the standard
  // set.
  if (coordinates == 'E') {
    set.Plot.YMin = ToReal48(-1.59);
    set.Plot.YMax = ToReal48(1.59);
  }
  return set;
}

TEST(Trace, EveryKeyWorksAfterEveryPlotAndEscapeLeavesThePlotAsItWas) {
  // Letters appear in both cases. The zooms and the moves past both edges are followed by r, so
  // the starting ranges are back when the script ends, as RangesKept and the comparison with the
  // earlier set demand.
  const std::string everyKey =
      "{right}{right}{left}{home}{end}{up}{down}ZzMmXxIiSsAaA{right}aGg-1.5{enter}"
      "Tt{down}{pgdn}{up}{pgup}{esc}+-Rr{end}{right}{home}{left}rT{enter}";
  for (const char coordinates : {'R', 'P', 'E'}) {
    // With X(x) = 2x the value given to the curve differs from x, so mixing up the two cannot go
    // unnoticed as it would with X(x) = x.
    for (const double scaleOfX : {1.0, 2.0}) {
      for (const Curves curves : {Curves::F, Curves::G, Curves::FGAndH, Curves::FAndG}) {
        const std::string name = std::string(1, coordinates) + " X(x) = " + NumberText(scaleOfX) +
                                 "x, curves " + std::to_string(static_cast<int>(curves));
        TraceRun run;
        FunctionSet set = StandardIn(coordinates, scaleOfX);
        const FunctionSet before = set;
        // The read-out is taken before {esc}, while the band is still shown. Both shots are taken
        // outside the trace, so they must agree pixel for pixel.
        EXPECT_EQ(run.Run(set, curves, "{shot p}" + everyKey + "{readout r}{esc}{shot p}{enter}"),
                  PlotOutcome::RangesKept)
            << name;
        EXPECT_EQ(set, before) << name;
        ASSERT_EQ(run.host.shots.size(), 2u) << name;
        EXPECT_EQ(run.host.shots[0].Pixels(), run.host.shots[1].Pixels()) << name;
        ASSERT_EQ(run.lines.size(), 1u) << name;
        EXPECT_FALSE(run.lines[0].empty()) << name;
        // Leaving the trace must also clear the read-out and bring back the plot's own key line.
        EXPECT_EQ(run.machine.said.Readout(), "") << name;
        EXPECT_EQ(run.machine.said.Keys(), PlotKeys) << name;
      }
    }
  }
}

int Count(const platform::Page& page, platform::Colour colour) {
  int count = 0;
  // Pixels are colour indices, and each comparison adds 0 or 1.
  for (const std::uint8_t c : page.Pixels()) count += c == platform::Index(colour);
  return count;
}

TEST(Trace, TheTangentTheMarkAndTheShadingAreDrawnWhereTheyBelong) {
  using platform::Colour;
  struct Case {
    std::string name;
    char coordinates;
    std::string keys;
    Colour colour;
    bool drawn;
  };
  // The first {right} starts the trace at x = 0 without moving the cursor; later ones step it. So
  // "{right}s" draws the tangent at x = 0 and "{right}s{right}" moves off it. The mark is checked
  // after two steps, away from the cursor.
  const std::vector<Case> cases = {
      {"S draws the tangent in a rectangular plot", 'R', "{right}s", Colour::LightGreen, true},
      {"but not in a polar one", 'P', "{right}s", Colour::LightGreen, false},
      {"a move takes the tangent away", 'R', "{right}s{right}", Colour::LightGreen, false},
      {"A marks the cursor's point", 'R', "{right}a{right}{right}", Colour::White, true},
      {"the integral is shaded in a rectangular plot", 'R', "{right}ag2{enter}a", Colour::Blue,
       true},
      {"not in an elliptical one", 'E', "{right}a{right}{right}a", Colour::Blue, false},
  };
  for (const Case& c : cases) {
    // F = x^2 - 2 over -3 to 3; the cursor starts at x = 0.
    FunctionSet set = SetOf(FormKind::Polynomial, Polynomial({-2, 1}, {{2, 1}}),
                            FormKind::Polynomial, MakeBlock({0}), c.coordinates, -3, 3, -3, 3);
    TraceRun run;
    // The second shot comes while the trace is still on, since {esc} would restore the plain plot
    // and take the drawing away.
    run.Run(set, Curves::F, "{shot p}" + c.keys + "{shot p}{enter}");
    ASSERT_EQ(run.host.shots.size(), 2u) << c.name;
    // The plain plot must hold none of the colour, or a count in the second shot would prove
    // nothing about the trace.
    EXPECT_EQ(Count(run.host.shots[0], c.colour), 0) << c.name;
    // Two truth values are compared: a case with drawn set needs more than ten pixels of the
    // colour, and one without it may have ten at most.
    EXPECT_EQ(Count(run.host.shots[1], c.colour) > 10, c.drawn) << c.name;
  }
}

TEST(Trace, ZoomAndPanChangeTheRangesByTheEditorsRulesAndRRestoresThem) {
  using document::PlotParameters;
  const auto set = [](char coordinates) {
    // An elliptical range may not pass 10. Starting from 3, the first zoom out gives 6 and is
    // accepted, and the second would give 12 and is refused.
    const double y = coordinates == 'E' ? 3 : 8;
    return SetOf(FormKind::Polynomial, Polynomial({-2, 1}, {{2, 1}}), FormKind::Polynomial,
                 MakeBlock({0}), coordinates, -4, 4, -y, y);
  };
  struct Case {
    std::string name;
    char coordinates;
    std::string keys;
    PlotOutcome outcome;
    double xmin, xmax, ymin, ymax;
    std::string said;  // in the last line
  };
  // The cursor starts at x = 0, where F is -2.
  constexpr double TwoTo19 = 524288;
  // A zoom scales the distance of each bound from the cursor's point, here (0, -2): + takes YMin
  // to -2 - 6 / 2 = -5 and YMax to -2 + 10 / 2 = 3, while - gives -2 - 12 = -14 and -2 + 20 = 18.
  // A move past an edge shifts the window, 8 wide, by 4 and leaves y alone.
  const std::vector<Case> cases = {
      {"+ halves both ranges about the cursor's point", 'R', "{right}+", PlotOutcome::RangesChanged,
       -2, 2, -5, 3, "zoomed in: x from -2 to 2"},
      {"- doubles them", 'R', "{right}-", PlotOutcome::RangesChanged, -8, 8, -14, 18, "zoomed out"},
      {"R after a zoom gives the ranges back", 'R', "{right}++r", PlotOutcome::RangesKept, -4, 4,
       -8, 8, "the ranges the plot started with"},
      {"moving past the right edge moves the window on by half", 'R', "{end}{right}",
       PlotOutcome::RangesChanged, 0, 8, -8, 8, "moved on: x from 0 to 8"},
      {"and past the left edge back", 'R', "{home}{left}", PlotOutcome::RangesChanged, -8, 0, -8, 8,
       "moved on"},
      // After 19 zooms out YMax is -2 + 10 x 2^19; the 20th would pass ten million.
      {"zooming out to ten million is refused", 'R', "{right}" + std::string(20, '-'),
       PlotOutcome::RangesChanged, -4 * TwoTo19, 4 * TwoTo19, -2 - 6 * TwoTo19, -2 + 10 * TwoTo19,
       "cannot zoom out: a range would reach ten million"},
      {"a polar window stays on the pole: + halves the values, keeps x", 'P', "{right}+",
       PlotOutcome::RangesChanged, -4, 4, -4, 4, "zoomed in"},
      {"an elliptical one too", 'E', "{right}+", PlotOutcome::RangesChanged, -4, 4, -1.5, 1.5,
       "zoomed in"},
      {"an elliptical range passing 10 is refused", 'E', "{right}--", PlotOutcome::RangesChanged,
       -4, 4, -6, 6, "cannot zoom out: the values would pass -10"},
  };
  for (const Case& c : cases) {
    TraceRun run;
    FunctionSet s = set(c.coordinates);
    // The outcome depends on the ranges at the end, not on whether a zoom took place: "++r" counts
    // as kept, while a refused zoom after accepted ones still counts as changed.
    EXPECT_EQ(run.Run(s, Curves::F, c.keys + "{readout r}{enter}"), c.outcome) << c.name;
    const PlotParameters& p = s.Plot;
    // Compared without a tolerance, because the expected bounds are whole numbers or halves that
    // the stored format holds exactly.
    EXPECT_EQ(p.XMin, c.xmin) << c.name;
    EXPECT_EQ(p.XMax, c.xmax) << c.name;
    EXPECT_EQ(p.YMin, c.ymin) << c.name;
    EXPECT_EQ(p.YMax, c.ymax) << c.name;
    ASSERT_EQ(run.lines.size(), 1u) << c.name;
    EXPECT_NE(run.lines[0].find(c.said), std::string::npos) << c.name << ": " << run.lines[0];
  }
}

TEST(Trace, TheTableListsTheCurvesAroundTheCursorAndGivesThePlotBack) {
  // F = 1/x and G = x around x = 0: F is undefined on the cursor's row.
  FunctionSet set = SetOf(FormKind::Polynomial, Polynomial({0, 1}, {{-1, 1}}), FormKind::Polynomial,
                          Polynomial({0, 1}, {}), 'R', -1, 1, -5, 5);
  TraceRun run;
  // The first {esc} closes the table and the second leaves the trace, so the last shot shows the
  // plain plot again.
  run.Run(set, Curves::FAndG, "{shot p}{right}t{text t}{down}{text t}{esc}{esc}{shot p}{enter}");
  ASSERT_EQ(run.host.texts.size(), 2u);
  std::vector<std::string> rows;
  // Splits the captured text into screen rows, relying on each row, the last included, to end in a
  // line break.
  for (std::size_t from = 0; from < run.host.texts[0].size();) {
    const std::size_t end = run.host.texts[0].find('\n', from);
    rows.push_back(run.host.texts[0].substr(from, end - from));
    from = end + 1;
  }
  // rows counts from 0, so the headings are on the third screen row.
  EXPECT_NE(rows[2].find("x"), std::string::npos);
  EXPECT_NE(rows[2].find("F(x)"), std::string::npos);
  EXPECT_NE(rows[2].find("G(x)"), std::string::npos);
  // Rows 5 to 22 from 9 steps left of the cursor: the cursor's row is row 14.
  EXPECT_EQ(rows[13].substr(0, 29), " 0                  undefined");
  // The step is the range over the point count, 2 / 100 = 0.02. One step right of the cursor F is
  // 1 / 0.02 = 50; nine steps left x is -0.18 and F is -5.555555556.
  EXPECT_EQ(rows[14].substr(0, 43), " 0.02               50                 0.02");
  EXPECT_EQ(rows[4].substr(0, 44), " -0.18              -5.555555556       -0.18");
  // One row down: the first row is 8 steps left.
  EXPECT_NE(run.host.texts[1].find(" -0.16 "), std::string::npos);
  ASSERT_EQ(run.host.shots.size(), 2u);
  // The table replaced the picture with text, so equal pixels show that the whole plot was put
  // back.
  EXPECT_EQ(run.host.shots[0].Pixels(), run.host.shots[1].Pixels());
}

}  // namespace
}  // namespace plot
