/*
 * Runs a cursor along the curves of a finished plot while the plot command waits for its line. An
 * arrow, Home or End enters a loop that reads a key, changes the state (position, curve, mark,
 * answer) and draws the screen again from a kept copy of the bare plot, so cursor and text need no
 * erasing. Searches, slopes and integrals leave their result as a line of text, sometimes with a
 * tangent or shading. Zooming and panning change the caller's set, draw the plot anew and renew
 * the copy. Escape goes back to the waiting line, and Enter ends the command.
 */
#include "plot/trace.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "analysis/analysis.h"
#include "graphics/format_number.h"
#include "graphics/formula_display.h"
#include "graphics/graphics_mode.h"
#include "graphics/world_drawing.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/rounding.h"
#include "plot/parameter_editor.h"
#include "plot/plot_words.h"
#include "plot/trace_readout.h"
#include "plot/value_table.h"
#include "plot/zoom.h"

namespace plot {

namespace {

using document::CoordinateSystem;
using document::Function;
using document::NoValue;
using platform::Colour;

// The plot is drawn and shown on page 1; page 0 is free while it is shown.
constexpr int PlotPage = 1;
constexpr int KeptPage = 0;

constexpr Colour CursorColour = Colour::White;
constexpr Colour TangentColour = Colour::LightGreen;
constexpr Colour ShadingColour = Colour::Blue;
// The cursor is a cross whose arms leave the pixels next to the point uncovered, so the curve
// stays visible under it; a mark is a small square around its point.
constexpr int CursorArm = 8;
constexpr int CursorGap = 2;
// A half of 3 makes the square 7 pixels wide and high.
constexpr int MarkHalf = 3;
// The searches look at least this many times between two samples.
constexpr double SearchStepsPerSample = 4;
constexpr std::size_t LongestTypedX = 20;
// X(x) counts as x when they agree to this relative precision.
constexpr double IdentityTolerance = 1e-12;

bool StartsTrace(int code) {
  return code == platform::KeyLeft || code == platform::KeyRight || code == platform::KeyUp ||
         code == platform::KeyDown || code == platform::KeyHome || code == platform::KeyEnd;
}

// A typed x has signs, digits and a point, but no exponent or other letters.
bool IsTypedXCharacter(int key) {
  return key == '+' || key == '-' || key == '.' || (key >= '0' && key <= '9');
}

platform::Point Pixel(const graphics::ViewMapping& view, graphics::WorldPoint point) {
  const graphics::PixelPoint pixel = graphics::WorldToPixel(point, view);
  return {platform::RoundToInt(pixel.x), platform::RoundToInt(pixel.y)};
}

// The stretch of the line through `point` in direction (dx, dy) that lies in the window, as the
// parameters t0 <= t1 of point + t (dx, dy); nothing when the line misses the window.
std::optional<std::pair<double, double>> ClipToWindow(const graphics::ViewMapping& view,
                                                      graphics::WorldPoint point, double dx,
                                                      double dy) {
  double t0 = -HUGE_VAL;
  double t1 = HUGE_VAL;
  // Narrows t0..t1 to the part between one pair of window edges; min and max put the two crossings
  // in order when d is negative. For the point (2, 1), direction (1, 2) and a window of 0..10 by
  // 0..5, x allows -2..8 and y allows -0.5..2, so the result is -0.5..2.
  const auto clip = [&](double p, double d, double lo, double hi) {
    // A line parallel to these edges lies wholly between them or wholly outside; testing that here
    // also avoids dividing by zero.
    if (d == 0) return p >= lo && p <= hi;
    const double a = (lo - p) / d;
    const double b = (hi - p) / d;
    t0 = std::max(t0, std::min(a, b));
    t1 = std::min(t1, std::max(a, b));
    return t0 <= t1;
  };
  if (!clip(point.x, dx, view.WindowXMin, view.WindowXMax)) return {};
  if (!clip(point.y, dy, view.WindowYMin, view.WindowYMax)) return {};
  return std::make_pair(t0, t1);
}

}  // namespace

// The ranges are copied into started_ now, before any zoom or pan can change the set, so that
// Restore can bring them back.
Trace::Trace(platform::Machine& machine, const graphics::ViewMapping& commandView, Curves curves,
             document::FunctionSet& set, DrawnPlot drawn)
    : machine_(machine),
      commandView_(commandView),
      curves_(curves),
      set_(set),
      drawn_(std::move(drawn)),
      started_(set.Plot),
      values_(set) {}

// Keys that do not start the trace, and plots without a curve, go back to the line editor
// untouched. Otherwise this call keeps the keyboard until Escape, which restores the bare plot and
// lets the line go on, or Enter, which ends the line. Both ways out clear the read-out first.
platform::LineAfterKey Trace::OnExtendedKey(int code) {
  if (drawn_.Functions.empty() || !StartsTrace(code)) return platform::LineAfterKey::GoOn;
  Start(code);
  for (;;) {
    const After after = Key(machine_.keyboard.ReadKey());
    if (after == After::Stay) {
      Show();
      continue;
    }
    machine_.said.SetReadout({});
    if (after == After::EndPlot) return platform::LineAfterKey::End;
    // The plot's own words again, with the ranges a zoom may have changed.
    PutPlotBack();
    machine_.said.SetDescription(DescribePlot(curves_, set_, drawn_.Functions));
    machine_.said.SetKeys(PlotKeys);
    return platform::LineAfterKey::GoOn;
  }
}

void Trace::Start(int code) {
  // The copy must be taken before the first Show, which overwrites the plot page with it.
  machine_.display.PageAt(KeptPage) = machine_.display.PageAt(PlotPage);
  curve_ = 0;
  mark_.reset();
  found_.clear();
  tangent_.reset();
  shading_.reset();
  const document::PlotParameters& plot = set_.Plot;
  if (code == platform::KeyHome) {
    x_ = plot.XMin;
  } else if (code == platform::KeyEnd) {
    x_ = plot.XMax;
  } else {
    // Arrows start at the middle sample, rounded to a whole number of steps so that the cursor
    // stands on a sample: 0 to 10 with 5 points has steps of 2 and starts at 0 + 3 x 2 = 6.
    x_ = plot.XMin + std::round(plot.PointCount / 2.0) * SampleStep();
  }
  machine_.said.SetKeys(TraceKeyList);
  Show();
}

Trace::After Trace::Key(int key) {
  if (key == platform::KeyExtended) {
    // An extended key arrives as two reads, the prefix and then its code, so the second read
    // belongs to the same key press.
    ExtendedKey(machine_.keyboard.ReadKey());
  } else if (key == platform::KeyEscape) {
    return After::Leave;
  } else if (key == platform::KeyEnter) {
    return After::EndPlot;
  } else {
    // Letters work in either case; the signs for zooming take this way too.
    Letter(platform::UpperCaseLetter(key));
  }
  return After::Stay;
}

void Trace::ExtendedKey(int code) {
  switch (code) {
    case platform::KeyLeft:
      Step(-1);
      break;
    case platform::KeyRight:
      Step(1);
      break;
    case platform::KeyHome:
      Move(set_.Plot.XMin);
      break;
    case platform::KeyEnd:
      Move(set_.Plot.XMax);
      break;
    case platform::KeyUp:
      NextCurve(1);
      break;
    case platform::KeyDown:
      NextCurve(-1);
      break;
    default:
      break;
  }
}

void Trace::Letter(int letter) {
  switch (letter) {
    case 'Z':
      FindZero();
      break;
    case 'M':
      FindExtremum(analysis::Extremum::Minimum);
      break;
    case 'X':
      FindExtremum(analysis::Extremum::Maximum);
      break;
    case 'I':
      FindMeeting();
      break;
    case 'S':
      FindSlope();
      break;
    case 'A':
      MarkOrIntegrate();
      break;
    case 'G':
      GoToTypedX();
      break;
    case 'T':
      ShowTable();
      break;
    case '+':
      Zoom(ZoomDirection::In);
      break;
    case '-':
      Zoom(ZoomDirection::Out);
      break;
    case 'R':
      Restore();
      break;
    default:
      break;
  }
}

// Line one says the cursor's point again; a tangent or shading belonged to the answer before.
void Trace::Move(double x) {
  // Besides Home and End this serves steps that overshoot an end by rounding, which Step lets
  // through and the clamp puts exactly on the end.
  x_ = std::clamp(x, set_.Plot.XMin, set_.Plot.XMax);
  Answer({});
}

// Sets line one of the band; an empty text makes Show compose the cursor's point instead. Since
// this clears the tangent and the shading, a caller that wants one must set it after calling
// Answer.
void Trace::Answer(std::string text) {
  found_ = std::move(text);
  tangent_.reset();
  shading_.reset();
}

// Moves by whole samples from wherever the cursor is, which after a search or a typed x may be
// between two samples. A step past an end pans the window: with x from 0 to 10 and steps of 2,
// going right from 9 asks for 11 and moves the ranges on. If the pan is refused, the cursor stays
// and the reason is shown.
void Trace::Step(int samples) {
  const document::PlotParameters& plot = set_.Plot;
  const double dx = SampleStep();
  const double x = x_ + samples * dx;
  // A step that ends within a millionth of a sample of an end is still inside.
  const double slack = dx * 1e-6;
  if (x > plot.XMax + slack || x < plot.XMin - slack) {
    const platform::Result<document::PlotParameters> panned =
        Panned(plot, x > plot.XMax ? PanDirection::Right : PanDirection::Left);
    if (!panned) {
      Answer("cannot move the window on: " + panned.Error().Reason);
      return;
    }
    UseRanges(panned.Value(), "moved on");
    // UseRanges has only clamped the old position, so the step is completed here, against the new
    // ranges. Assigning x_ directly instead of calling Move keeps the "moved on" line on the
    // screen.
    x_ = std::clamp(x, set_.Plot.XMin, set_.Plot.XMax);
    return;
  }
  Move(x);
}

void Trace::NextCurve(int by) {
  const auto count = static_cast<int>(drawn_.Functions.size());
  // The remainder of a negative number is negative in C++, hence the added count: from curve 0 of
  // 3, down gives -1, then 2, the last curve.
  curve_ = static_cast<std::size_t>(((static_cast<int>(curve_) + by) % count + count) % count);
  Answer({});
}

// Searches from the cursor to the right end in quarters of a sample: 0 to 10 with 100 points is
// searched in steps of 0.025. A hit moves the cursor; a miss leaves it and says so.
void Trace::FindZero() {
  const std::optional<double> zero = analysis::NextZero(
      values_.Curve(Traced()), {x_, set_.Plot.XMax, SampleStep() / SearchStepsPerSample});
  if (!zero) {
    Answer(Name() + "  no zero to the right of x = " + NumberText(x_));
    return;
  }
  x_ = *zero;
  // x_ must already be the zero, because PointLine reads it. The value is printed as 0 rather than
  // evaluated, since rounding can leave a tiny remainder at the x found.
  Answer(PointLine("zero", ValueShown::Zero));
}

void Trace::FindExtremum(analysis::Extremum kind) {
  const std::string name = kind == analysis::Extremum::Minimum ? "minimum" : "maximum";
  const std::optional<analysis::ExtremumPoint> found = analysis::NextExtremum(
      values_.Curve(Traced()), {x_, set_.Plot.XMax, SampleStep() / SearchStepsPerSample}, kind);
  if (!found) {
    Answer(Name() + "  no " + name + " to the right of x = " + NumberText(x_));
    return;
  }
  // Moved before the answer is composed, so that the line shows the function's value at the
  // extremum.
  x_ = found->X;
  Answer(PointLine(name));
}

void Trace::FindMeeting() {
  if (drawn_.Functions.size() < 2) {
    Answer(Name() + "  is the only curve drawn: there is no other to meet");
    return;
  }
  // The partner is the next curve in drawing order, and the last one is paired with the first.
  // With three curves, the one traced decides which pair is searched.
  const Function other = drawn_.Functions[(curve_ + 1) % drawn_.Functions.size()];
  const std::string otherName(CurveName(other));
  const std::optional<double> meeting =
      analysis::NextIntersection(values_.Curve(Traced()), values_.Curve(other),
                                 {x_, set_.Plot.XMax, SampleStep() / SearchStepsPerSample});
  if (!meeting) {
    Answer(Name() + "  does not meet " + otherName + " to the right of x = " + NumberText(x_));
    return;
  }
  x_ = *meeting;
  Answer(PointLine("meets " + otherName));
}

// The slope is the derivative with respect to x in every coordinate system, but a tangent is drawn
// only in a rectangular plot. A problem with the slope of X drops the tangent and keeps the
// answer. With X(x) = 2x and a slope of 3, the tangent runs along (2, 3).
void Trace::FindSlope() {
  const analysis::Slope slope = analysis::SlopeAt(values_.Curve(Traced()), x_);
  switch (slope.Problem) {
    case analysis::SlopeProblem::NotDifferentiable:
      Answer(Name() + "  has no slope at x = " + NumberText(x_) + ": not differentiable there");
      return;
    case analysis::SlopeProblem::Undefined:
      Answer(Name() + "  has no slope at x = " + NumberText(x_) + ": undefined near it");
      return;
    default:
      break;
  }
  Answer(Name() + "  slope  x = " + NumberText(x_) + "  d" + Name() +
         "/dx = " + NumberText(slope.Value));
  if (set_.Plot.Coordinates != CoordinateSystem::Rectangular) return;
  // The tangent of the point (X(x), F(x)) points along (dX/dx, dF/dx).
  const analysis::Slope slopeOfX = analysis::SlopeAt(values_.Curve(Function::X), x_);
  if (slopeOfX.Problem == analysis::SlopeProblem::None) {
    tangent_ = Tangent{slopeOfX.Value, slope.Value};
  }
}

// The first press stores the cursor's x, the second integrates from there to the cursor. The mark
// is an x without a curve, so after a change of curve the integral is that of the curve traced at
// the second press.
void Trace::MarkOrIntegrate() {
  if (!mark_) {
    mark_ = x_;
    Answer(Name() + "  mark at x = " + NumberText(x_) + "  move, then A: the integral from it");
    return;
  }
  const double from = *mark_;
  // Cleared before the result is known: after a failed integral too, the next press sets a new
  // mark.
  mark_.reset();
  const analysis::Integral integral = analysis::IntegralOf(values_.Curve(Traced()), from, x_);
  const std::string between = "x = " + NumberText(from) + " to " + NumberText(x_);
  switch (integral.Problem) {
    case analysis::IntegralProblem::Undefined:
      Answer(Name() + "  is undefined somewhere from " + between + ": no integral");
      return;
    case analysis::IntegralProblem::NotConverged:
      Answer(Name() + "  integral from " + between + " does not settle: no value");
      return;
    default:
      break;
  }
  Answer(Name() + "  integral from " + between + "  = " + NumberText(integral.Value));
  // The strokes are placed by x itself, so they match the integral only where the horizontal axis
  // shows x unchanged. The shading follows Answer, which would clear it.
  if (set_.Plot.Coordinates == CoordinateSystem::Rectangular && XIsIdentity(from, x_)) {
    shading_ = Shading{from, x_};
  }
}

// Wrapping TypeX brings the trace's key list back whichever way the typing ends.
void Trace::GoToTypedX() {
  machine_.said.SetKeys(TypedXKeyList);
  TypeX();
  machine_.said.SetKeys(TraceKeyList);
}

// Uses the answer line as an entry field, drawn again with the text so far after each key. Escape,
// or Enter with nothing typed, leaves the cursor where it was.
void Trace::TypeX() {
  std::string typed;
  for (;;) {
    Answer("Go to x = " + typed + "_   (Enter: go, Escape: stay)");
    Show();
    const int key = machine_.keyboard.ReadKey();
    if (key == platform::KeyExtended) {
      // Reads and drops the code of an extended key, which would otherwise be taken for a typed
      // character on the next turn.
      machine_.keyboard.ReadKey();
    } else if (key == platform::KeyEscape) {
      Answer({});
      return;
    } else if (key == platform::KeyEnter) {
      break;
    } else if (key == platform::KeyBackspace) {
      if (!typed.empty()) typed.pop_back();
    } else if (IsTypedXCharacter(key) && typed.size() < LongestTypedX) {
      typed += static_cast<char>(key);
      graphics::NormaliseEntry(typed);
    }
  }
  if (typed.empty()) {
    Answer({});
    return;
  }
  const std::optional<double> x = ParseParameterNumber(typed);
  const document::PlotParameters& plot = set_.Plot;
  if (!x) {
    Answer("not a number: " + typed);
  } else if (*x < plot.XMin || *x > plot.XMax) {
    Answer("x = " + typed + " is outside the plotted range, " + NumberText(plot.XMin) + " to " +
           NumberText(plot.XMax));
  } else {
    x_ = *x;
    Answer({});
  }
}

// The console's cursor and colours are read before the table is shown and put back after graphics
// mode is entered again. The plot itself returns with the Show that follows every key handled in
// the trace.
void Trace::ShowTable() {
  platform::Console& console = machine_.console;
  const int column = console.CursorColumn();
  const int row = console.CursorRow();
  const Colour textColour = console.TextColour();
  const Colour background = console.Background();
  ShowValueTable(machine_, values_, drawn_.Functions, x_, SampleStep());
  graphics::EnterGraphicsMode(machine_);
  machine_.painter.SetDrawPage(PlotPage);
  machine_.painter.SetShowPage(PlotPage);
  // The plot's line goes on being echoed where it was.
  console.SetTextColour(textColour);
  console.SetBackground(background);
  console.GoTo(column, row);
  machine_.said.SetKeys(TraceKeyList);
}

void Trace::Zoom(ZoomDirection direction) {
  const Function f = Traced();
  const double u = values_.At(Function::X, x_);
  const double y = values_.At(f, x_);
  const document::PlotParameters& plot = set_.Plot;
  // The zoom centres on the cursor's point in plot coordinates. Where X is undefined, x itself
  // stands in, and where the value is undefined, the middle of the y range does: -4 to 10 gives 3.
  const double cx = u == NoValue ? x_ : u;
  const double cy = y == NoValue ? (plot.YMin + plot.YMax) / 2 : y;
  const std::string way = direction == ZoomDirection::In ? "in" : "out";
  const platform::Result<document::PlotParameters> zoomed = Zoomed(plot, cx, cy, direction);
  if (!zoomed) {
    Answer("cannot zoom " + way + ": " + zoomed.Error().Reason);
    return;
  }
  UseRanges(zoomed.Value(), "zoomed " + way);
}

// Undoes pans as well as zooms. Equal ranges are answered without drawing the plot again.
void Trace::Restore() {
  if (set_.Plot == started_) {
    Answer("the ranges are those the plot started with");
    return;
  }
  UseRanges(started_, "the ranges the plot started with");
}

// The order matters: DrawPlot reads the ranges from the set, the kept page must then take the new
// picture or the next Show would bring the old one back, and Move clears the answer, so the
// message comes last. The mark is kept.
void Trace::UseRanges(const document::PlotParameters& plot, const std::string& said) {
  set_.Plot = plot;
  drawn_ = DrawPlot(machine_, commandView_, curves_, set_);
  machine_.display.PageAt(KeptPage) = machine_.display.PageAt(PlotPage);
  curve_ = std::min(curve_, drawn_.Functions.size() - 1);
  Move(x_);
  Answer(said + ": x from " + NumberText(plot.XMin) + " to " + NumberText(plot.XMax) +
         ", values from " + NumberText(plot.YMin) + " to " + NumberText(plot.YMax));
}

Function Trace::Traced() const {
  return drawn_.Functions[curve_];
}

// Computed from the current ranges at each call, so after a zoom the arrows and searches use the
// new spacing.
double Trace::SampleStep() const {
  return (set_.Plot.XMax - set_.Plot.XMin) / set_.Plot.PointCount;
}

// Compares X(x) with x at five places: both ends and the middle of the stretch, and both ends of
// the plot. The tolerance grows with x above 1 and is fixed below it: 1e-9 at x = 1000, 1e-12 at x
// = 0.5. One undefined value is enough to say no.
bool Trace::XIsIdentity(double from, double to) const {
  for (const double x : {from, to, (from + to) / 2, set_.Plot.XMin, set_.Plot.XMax}) {
    const double u = values_.At(Function::X, x);
    if (u == NoValue || std::fabs(u - x) > IdentityTolerance * std::max(1.0, std::fabs(x))) {
      return false;
    }
  }
  return true;
}

std::string Trace::Name() const {
  return std::string(CurveName(Traced()));
}

// Describes the cursor's present x, so a search must move the cursor before asking for its line.
std::string Trace::PointLine(std::string_view what, ValueShown shown) const {
  const Function f = Traced();
  std::string line = Name() + "  ";
  if (!what.empty()) line += std::string(what) + "  ";
  const double value = shown == ValueShown::Zero ? 0.0 : values_.At(f, x_);
  return line + PointText(set_.Plot.Coordinates, f, x_, values_.At(Function::X, x_), value);
}

// Restoring the page first removes the previous cursor, overlays and text in one go; the new ones
// are then drawn over the bare plot.
void Trace::Show() {
  PutPlotBack();
  DrawOverlays();
  const std::string first = found_.empty() ? PointLine({}) : found_;
  DrawBand(first, std::string(TraceKeyLine));
  machine_.said.SetReadout(first + "\n" + std::string(TraceKeyLine));
  // The point itself is in the read-out only, so that a move along the curve changes one line
  // and a screen reader says the new point once.
  machine_.said.SetDescription(DescribePlot(curves_, set_, drawn_.Functions) + "Tracing " + Name() +
                               "\n");
}

void Trace::PutPlotBack() {
  machine_.display.PageAt(PlotPage) = machine_.display.PageAt(KeptPage);
  machine_.display.Touch();
}

void Trace::DrawOverlays() {
  platform::Painter& painter = machine_.painter;
  painter.SetViewport({}, platform::Clipping::On);
  painter.SetLineThickness(1);
  // Drawn from back to front, so that the cursor lies on top of the shading, the tangent and the
  // mark.
  if (shading_) DrawShading();
  if (tangent_) DrawTangent();
  if (mark_) DrawMarkerAt(*mark_, Marker::Mark);
  DrawMarkerAt(x_, Marker::Cursor);
}

// Vertical strokes on every other pixel column between the curve and the x axis, each stopping
// a pixel short of both, so the curve and the axis stay whole.
void Trace::DrawShading() const {
  const graphics::ViewMapping& view = drawn_.View;
  platform::Painter& painter = machine_.painter;
  painter.SetColour(ShadingColour);
  // The mark may lie to the right of the cursor, so the ends are put in order first.
  const double from = std::min(shading_->from, shading_->to);
  const double to = std::max(shading_->from, shading_->to);
  // Rounding inwards keeps the strokes inside the stretch: an end at pixel 225.5 starts them at
  // column 226.
  const int left = static_cast<int>(std::ceil(graphics::ToPixel(from, 'x', view)));
  const int right = static_cast<int>(std::floor(graphics::ToPixel(to, 'x', view)));
  const double pixelsPerX =
      (view.PixelXOfXMax - view.PixelXOfXMin) / (view.WindowXMax - view.WindowXMin);
  // When y = 0 is outside the window, the strokes run to the nearest edge instead: a window from 2
  // to 8 uses 2.
  const double axis = std::clamp(0.0, view.WindowYMin, view.WindowYMax);
  const int axisRow = platform::RoundToInt(graphics::ToPixel(axis, 'y', view));
  for (int column = left; column <= right; column += 2) {
    // The inverse of the x mapping: with 0 to 10 on pixels 100 to 600 there are 50 pixels to a
    // unit, and column 225 is x = 2.5.
    const double x = view.WindowXMin + (column - view.PixelXOfXMin) / pixelsPerX;
    const double y = values_.At(Traced(), x);
    if (y == NoValue) continue;
    const double shown = std::clamp(y, view.WindowYMin, view.WindowYMax);
    const int row = platform::RoundToInt(graphics::ToPixel(shown, 'y', view));
    const int towards = row < axisRow ? 1 : -1;
    // A distance of 3 rows leaves two pixels to draw, rows 98 and 99 between 97 and 100. At 1 the
    // shortened ends would pass each other and touch the curve and the axis.
    if (std::abs(row - axisRow) < 3) continue;
    painter.Line(column, row + towards, column, axisRow - towards);
  }
}

// The point at t = 0 is the cursor's. It may be outside the window; the line is still drawn where
// it crosses the window.
void Trace::DrawTangent() const {
  const Function f = Traced();
  const double u = values_.At(Function::X, x_);
  const double y = values_.At(f, x_);
  if (u == NoValue || y == NoValue) return;
  const std::optional<std::pair<double, double>> stretch =
      ClipToWindow(drawn_.View, {u, y}, tangent_->dx, tangent_->dy);
  if (!stretch) return;
  machine_.painter.SetColour(TangentColour);
  const auto [t0, t1] = *stretch;
  graphics::WorldLine({machine_.painter, drawn_.View, {}}, u + t0 * tangent_->dx,
                      y + t0 * tangent_->dy, u + t1 * tangent_->dx, y + t1 * tangent_->dy);
}

// Both markers are placed on the curve traced now, so the mark changes curves with the cursor
// while its x stays. A point that is undefined or outside the window gets no marker, though the
// text still gives its values.
void Trace::DrawMarkerAt(double x, Marker marker) const {
  const std::optional<graphics::WorldPoint> point =
      CurvePoint(drawn_.View, set_.Plot, values_.At(Function::X, x), values_.At(Traced(), x));
  if (!point) return;
  const platform::Point p = Pixel(drawn_.View, *point);
  platform::Painter& painter = machine_.painter;
  painter.SetColour(CursorColour);
  if (marker == Marker::Mark) {
    painter.Line(p.x - MarkHalf, p.y - MarkHalf, p.x + MarkHalf, p.y - MarkHalf);
    painter.Line(p.x + MarkHalf, p.y - MarkHalf, p.x + MarkHalf, p.y + MarkHalf);
    painter.Line(p.x + MarkHalf, p.y + MarkHalf, p.x - MarkHalf, p.y + MarkHalf);
    painter.Line(p.x - MarkHalf, p.y + MarkHalf, p.x - MarkHalf, p.y - MarkHalf);
    return;
  }
  // For a point at column 100 the arms cover 92 to 98 and 102 to 108, leaving 99 to 101 free.
  painter.Line(p.x - CursorArm, p.y, p.x - CursorGap, p.y);
  painter.Line(p.x + CursorGap, p.y, p.x + CursorArm, p.y);
  painter.Line(p.x, p.y - CursorArm, p.x, p.y - CursorGap);
  painter.Line(p.x, p.y + CursorGap, p.x, p.y + CursorArm);
}

void Trace::DrawBand(const std::string& first, const std::string& second) const {
  platform::Painter& painter = machine_.painter;
  painter.SetFont(platform::FontFace::Bitmap8x8);
  painter.SetCharSize(1, 1, 1, 1);
  painter.SetTextAlign(platform::HorizontalAlign::Left, platform::VerticalAlign::Top);
  // The text takes the colour of the traced curve, which shows which curve the cursor is on.
  painter.SetColour(graphics::FunctionColour(Traced()));
  painter.TextAt(TraceBandLeft, TraceLineOneY, first);
  painter.TextAt(TraceBandLeft, TraceLineTwoY, second);
}

}  // namespace plot
