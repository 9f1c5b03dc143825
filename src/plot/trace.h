// The trace: the screen a finished plot turns into when, waiting for its closing line, it is
// handed an arrow, Home or End. A cursor walks the drawn curves at the sample step
// ((XMax - XMin) / PointCount) and a read-out band under the plot's frame and labels (rows 318
// to 349, in the traced curve's colour) says the point and what the last key found: the next
// zero, minimum, maximum or meeting with the next curve to the right, the slope (with its
// tangent in a rectangular plot), the integral from a mark (shaded in a rectangular plot whose
// X(x) is x), a typed x, a table of values, zoom and pan. Every answer comes from the
// functions, through the same evaluation as the plot, not from the pixels.
//
// The plot is kept on the hidden graphics page 0 when the trace starts (the plot is drawn and
// shown on page 1); before each change the shown page is put back from it, pixels and
// recording, and the cursor, marks, tangent, shading and band are drawn again through the
// painter, so pictures show them and Escape leaves the plot exactly as it was. Zoom and pan
// change the set's plot parameters and draw the plot again.
#pragma once

#include <optional>
#include <string>

#include "analysis/analysis.h"
#include "document/function_set.h"
#include "graphics/view_mapping.h"
#include "platform/console.h"
#include "plot/plot_driver.h"
#include "plot/trace_values.h"
#include "plot/zoom.h"

namespace platform {
class Machine;
}

namespace plot {

// The rows of the read-out band and the tops of its two lines of 8 x 8 text.
constexpr int TraceBandTop = 318;
constexpr int TraceLineOneY = 322;
constexpr int TraceLineTwoY = 336;
constexpr int TraceBandLeft = 8;

class Trace {
 public:
  // The plot as DrawPlot drew it from `commandView`, the view the plot command was handed.
  Trace(platform::Machine& machine, const graphics::ViewMapping& commandView, Curves curves,
        document::FunctionSet& set, DrawnPlot drawn);

  // The plot's wait hands over the second code of every extended key. Left, Right, Up, Down,
  // Home and End start the trace, which then has the keyboard until Escape (the plot goes on
  // waiting for its line) or Enter (which ends the line, as on the plot); other keys are
  // ignored, as the plot ignores them.
  platform::LineAfterKey OnExtendedKey(int code);

 private:
  enum class After { Stay, Leave, EndPlot };
  void Start(int code);
  After Key(int key);
  void ExtendedKey(int code);
  void Letter(int letter);
  void Move(double x);
  void Answer(std::string text);
  void Step(int samples);
  void NextCurve(int by);
  void FindZero();
  void FindExtremum(analysis::Extremum kind);
  void FindMeeting();
  void FindSlope();
  void MarkOrIntegrate();
  void GoToTypedX();
  void TypeX();
  void ShowTable();
  void Zoom(ZoomDirection direction);
  void Restore();
  void UseRanges(const document::PlotParameters& plot, const std::string& said);

  document::Function Traced() const;
  double SampleStep() const;
  bool XIsIdentity(double from, double to) const;
  std::string Name() const;
  // The cursor's point as line one says it; at a zero the value is said as the 0 it was found
  // to be, not as the rounding left over where the search stopped (4e-16, say).
  enum class ValueShown { AsComputed, Zero };
  std::string PointLine(std::string_view what, ValueShown shown = ValueShown::AsComputed) const;
  void Show();
  void PutPlotBack();
  void DrawOverlays();
  void DrawShading() const;
  void DrawTangent() const;
  enum class Marker { Cursor, Mark };
  void DrawMarkerAt(double x, Marker marker) const;
  void DrawBand(const std::string& first, const std::string& second) const;

  platform::Machine& machine_;
  graphics::ViewMapping commandView_;
  Curves curves_;
  document::FunctionSet& set_;
  DrawnPlot drawn_;
  document::PlotParameters started_;
  CurveValues values_;

  std::size_t curve_ = 0;
  double x_ = 0;
  std::optional<double> mark_;
  struct Tangent {
    double dx;  // dX/dx
    double dy;  // dF/dx
  };
  std::optional<Tangent> tangent_;
  struct Shading {
    double from;
    double to;
  };
  std::optional<Shading> shading_;
  std::string found_;  // line one when it says more than the cursor's point
};

}  // namespace plot
