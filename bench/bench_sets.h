// The function sets the benchmarks draw: three curves that keep inside the window for most of
// their length, in each coordinate system, and the view of an uncalibrated screen.
#pragma once

#include "document/file_list.h"
#include "document/function_set.h"
#include "document/real48.h"
#include "graphics/view_mapping.h"

namespace benchsets {

using document::FunctionSet;
using document::ToReal48;

// c1 + c2 x^0 t(c3 x): the Trigonometric form with its first term only.
inline document::FormBlock Trig(double offset, double amplitude, double frequency,
                                const char* name) {
  document::FormBlock block;
  block.PowerNum.fill(1);
  block.PowerDen.fill(1);
  block.PowerNum[0] = 0;
  block.Coef[1] = ToReal48(offset);
  block.Coef[2] = ToReal48(amplitude);
  block.Coef[3] = ToReal48(frequency);
  block.TrigName1.Assign(name);
  block.TrigName2.Assign(name);
  return block;
}

// A set whose three curves keep inside the window for most of their length: waves over a line
// ('R'), a rose and a four-leaved curve ('P'), two wavy confocal ellipses ('E'); H = F + G.
inline FunctionSet BenchSet(char coordinates, int points) {
  FunctionSet set;
  document::BuildStandardSet(set);
  set.ChosenForm = {document::FormKind::Trigonometric, document::FormKind::Trigonometric,
                    document::FormKind::Polynomial};
  set.Combination = document::Combination::FPlusG;
  document::PlotParameters& p = set.Plot;
  p.Coordinates = document::CoordinateSystemNamed(coordinates);
  p.PointCount = points;
  p.FociDistance = 2;
  p.XMin = ToReal48(0.001);
  p.XMax = ToReal48(6.283);
  switch (coordinates) {
    case 'R':
      set.Definitions[0].Form(document::FormKind::Trigonometric) = Trig(0, 1, 1, "sin");
      set.Definitions[1].Form(document::FormKind::Trigonometric) = Trig(0.5, 0.8, 3, "cos");
      p.XMin = ToReal48(-6.283);
      p.YMin = ToReal48(-2.5);
      p.YMax = ToReal48(2.5);
      break;
    case 'P':
      set.Definitions[0].Form(document::FormKind::Trigonometric) = Trig(0, 2, 3, "sin");
      set.Definitions[1].Form(document::FormKind::Trigonometric) = Trig(0, 1.5, 2, "cos");
      p.YMin = ToReal48(-3);
      p.YMax = ToReal48(3);
      break;
    default:
      set.Definitions[0].Form(document::FormKind::Trigonometric) = Trig(0.5, 0.1, 6, "sin");
      set.Definitions[1].Form(document::FormKind::Trigonometric) = Trig(0.9, 0.1, 4, "cos");
      p.YMin = ToReal48(-1.59);
      p.YMax = ToReal48(1.59);
      break;
  }
  return set;
}

inline graphics::ViewMapping UncalibratedView() {
  graphics::ViewMapping view;
  view.PixelsPerUnitX = ToReal48(639.0 / 25);
  view.PixelsPerUnitY = ToReal48(349.0 / -17);
  graphics::ResetView(view);
  return view;
}

}  // namespace benchsets
