/*
 * Pins the exact wording of the trace read-out: tables of inputs run through the formatting
 * functions and the strings are compared character for character, so a change in rounding, spacing
 * or naming fails here.
 */
#include "plot/trace_readout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plot {
namespace {

using document::CoordinateSystem;
using document::Function;
using document::NoValue;

TEST(TraceReadout, NumbersHaveTenSignificantDigitsAndNoMore) {
  struct Case {
    double v;
    std::string text;
  };
  // Negative zero prints without its sign, and 1414213.5623731 keeps seven digits before the point
  // and three after.
  const std::vector<Case> cases = {
      {0, "0"},
      {-0.0, "0"},
      {2, "2"},
      {-0.5, "-0.5"},
      {1.0 / 3, "0.3333333333"},
      {1414213.5623731, "1414213.562"},
      {-3.5e-8, "-3.5e-08"},
      {1e15, "1e+15"},
      {NoValue, "undefined"},
  };
  for (const Case& c : cases) EXPECT_EQ(ValueText(c.v), c.text) << c.text;
  EXPECT_EQ(NumberText(2.5), "2.5");
}

TEST(TraceReadout, ThePointReadsAsTheCoordinateSystemReadsIt) {
  struct Case {
    CoordinateSystem coordinates;
    Function function;
    double x, u, y;
    std::string text;
  };
  // 1 + 1e-17 rounds to exactly 1 in a double, so u equals x there and the line has no X(x) field;
  // with u = 2 the field appears.
  const std::vector<Case> cases = {
      {CoordinateSystem::Rectangular, Function::F, 1, 1, 2, "x = 1  F(x) = 2"},
      {CoordinateSystem::Rectangular, Function::H, 1, 1 + 1e-17, NoValue,
       "x = 1  H(x) = undefined"},
      {CoordinateSystem::Rectangular, Function::G, 1, 2, 3, "x = 1  X(x) = 2  G(x) = 3"},
      {CoordinateSystem::Polar, Function::F, 0.5, 1, 2, "x = 0.5  angle = 1  radius = 2"},
      {CoordinateSystem::Elliptical, Function::F, 0.5, 1, 2, "x = 0.5  mu = 2  nu = 1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PointText(c.coordinates, c.function, c.x, c.u, c.y), c.text) << c.text;
  }
  // The band's lines begin 8 pixels in: 79 characters of 8 pixels fit on the screen.
  EXPECT_LE(TraceKeyLine.size(), 79u);
}

}  // namespace
}  // namespace plot
