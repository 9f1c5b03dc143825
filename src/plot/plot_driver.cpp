#include "plot/plot_driver.h"

#include <algorithm>
#include <cmath>

#include "document/real48.h"
#include "eval/evaluate.h"
#include "eval/numeric.h"
#include "graphics/formula_display.h"
#include "graphics/formula_text.h"
#include "graphics/graphics_mode.h"
#include "graphics/world_drawing.h"
#include "platform/console.h"
#include "platform/machine.h"
#include "platform/rounding.h"
#include "plot/grid.h"
#include "plot/parameter_editor.h"
#include "plot/plot_driver_internal.h"
#include "plot/plot_words.h"
#include "plot/trace.h"

namespace plot {

namespace {

using document::CoordinateSystem;
using document::Function;
using document::NoValue;
using graphics::JoinPoints;
using graphics::LayoutHeight;
using graphics::LayoutWidth;
using graphics::MappedPoint;
using graphics::MapPoint;
using graphics::ViewMapping;
using graphics::WorldCanvas;

constexpr double PlotZoom = 0.85;
// The elliptical window is this many times as wide as high.
constexpr double EllipticalAspect = 1.445;
// The plot's closing line keeps at most this many characters.
constexpr std::size_t PlotLineLength = 255;
// The progress line runs this fraction of the window's height below the plot area.
constexpr double ProgressDrop = 0.07;

constexpr int LegendX = 40;
constexpr int LegendYOfF = 28;
constexpr int LegendYOfG = 70;
constexpr int SideLegendX = 400;
constexpr int CombinationLabelY = 28;
constexpr int XFormulaY = 70;

void SetPlotArea(ViewMapping& view, double areaWidth) {
  view.AreaCentreX = 0.5 * LayoutWidth;
  view.AreaCentreY = 0.4 * LayoutHeight;
  view.AreaWidth = areaWidth;
  view.AreaHeight = 0.8 * LayoutHeight;
  view.Zoom = PlotZoom;
}

void SetWindow(ViewMapping& view, double xmin, double ymin, double xmax, double ymax) {
  view.WindowXMin = xmin;
  view.WindowYMin = ymin;
  view.WindowXMax = xmax;
  view.WindowYMax = ymax;
  graphics::RecomputeView(view);
}

// The step of the samples; infinite or NaN for a PointCount of 0.
double SampleStep(const document::PlotParameters& plot) {
  return (plot.XMax - plot.XMin) / plot.PointCount;
}

// True when x + dx moves x at every sample from XMin - dx to the first one past XMax. Each
// step that moves x moves it by at least about dx / 2, so the walk ends after at most about
// 2 PointCount steps; a NaN sample ends it at once.
bool StepAlwaysAdvances(const document::PlotParameters& plot, double dx) {
  double x = plot.XMin - dx;
  do {
    const double next = x + dx;
    if (next == x) return false;
    x = next;
  } while (x <= plot.XMax);
  return true;
}

// The line read at the end echoes on the plot screen at the console's cursor. It is put in
// the top left corner, left of the legends, in the frame's colour on black, rather than where
// and in the colours the main menu left the console.
void EchoAtTopLeft(platform::Console& console) {
  console.SetWindow(1, 1, platform::ConsoleColumns, platform::ConsoleRows);
  console.SetTextColour(FrameColour);
  console.SetBackground(platform::Colour::Black);
  console.GoTo(1, 1);
}

void ShowPlotProblem(platform::Painter& painter, std::string_view problem) {
  painter.SetColour(FrameColour);
  painter.SetTextAlign(platform::HorizontalAlign::Centre, platform::VerticalAlign::Centre);
  painter.TextAt((graphics::ScreenMaxX + 1) / 2, (graphics::ScreenMaxY + 1) / 2, problem);
}

// A sample as an end of a curve segment. A segment joins two consecutive samples and is drawn
// only when both are usable: X(x) and the value defined, the value within the window's top in
// magnitude for polar and elliptical plots, and the point of (X(x), value) in the coordinate
// system inside the window, as WorldLineInside tests it. An undefined sample thus lifts the
// pen for the segments on both sides of it.
struct CurveSample {
  bool usable = false;
  MappedPoint at;
};

CurveSample MakeCurveSample(const ViewMapping& view, const document::PlotParameters& plot, double u,
                            double y) {
  const std::optional<graphics::WorldPoint> point = CurvePoint(view, plot, u, y);
  if (!point) return {};
  return {true, MapPoint(view, *point)};
}

// The window x of plot parameter t: XMin to XMax laid linearly onto the window's width.
double ProgressX(const ViewMapping& view, const document::FunctionSet& set, double t) {
  const double a = (view.WindowXMax - view.WindowXMin) / (set.Plot.XMax - set.Plot.XMin);
  const double b = view.WindowXMin - set.Plot.XMin * a;
  return a * t + b;
}

// The window x of the progress line at sample x: x itself in rectangular plots, where the
// window's x range is the plot range; laid onto the window by ProgressX in the others.
double ProgressLineX(const ViewMapping& view, const document::FunctionSet& set, double x) {
  return set.Plot.Coordinates == CoordinateSystem::Rectangular ? x : ProgressX(view, set, x);
}

}  // namespace

std::optional<graphics::WorldPoint> CurvePoint(const ViewMapping& view,
                                               const document::PlotParameters& plot, double u,
                                               double y) {
  if (y == NoValue || u == NoValue) return {};
  graphics::WorldPoint w{u, y};
  switch (plot.Coordinates) {
    case CoordinateSystem::Rectangular:
      break;
    case CoordinateSystem::Polar:
      // Angle u, radius y about the origin.
      if (std::fabs(y) > view.WindowYMax) return {};
      w = eval::PolarToRect(u, y, {});
      break;
    case CoordinateSystem::Elliptical:
      // mu = y, nu = u.
      if (std::fabs(y) > view.WindowYMax) return {};
      w = eval::EllipticPoint(plot.FociDistance, y, u);
      break;
    default:
      return {};
  }
  if (!graphics::InsideWindow(w.x, w.y, view)) return {};
  return w;
}

double PolarRadius(const document::PlotParameters& plot) {
  return std::max(std::fabs(plot.YMax), std::fabs(plot.YMin));
}

double EllipticalHalfHeight(const document::PlotParameters& plot) {
  return eval::EllipticPoint(plot.FociDistance, PolarRadius(plot), eval::Pi / 2).y;
}

std::string_view PlotParameterProblem(const document::PlotParameters& plot) {
  // Ranges the editor would refuse come only from a file made elsewhere; a window that wide or
  // tall loses the precision the mapping and the frame's steps need.
  const auto tooLarge = [](double v) { return !(std::fabs(v) < ParameterNumberLimit); };
  if (tooLarge(plot.XMin) || tooLarge(plot.XMax)) {
    return "Cannot plot: XMin or XMax is ten million or more in size. Change it with Select plot "
           "parameters.";
  }
  if (tooLarge(plot.YMin) || tooLarge(plot.YMax)) {
    return "Cannot plot: YMin or YMax is ten million or more in size. Change it with Select plot "
           "parameters.";
  }
  if (plot.Coordinates == CoordinateSystem::Elliptical && tooLarge(plot.FociDistance)) {
    return "Cannot plot: the distance between foci is ten million or more. Change it with Select "
           "plot parameters.";
  }
  if (plot.PointCount <= 0) {
    return "Cannot plot: the number of points is not positive. Change it with Select plot "
           "parameters.";
  }
  if (plot.XMax == plot.XMin) {
    return "Cannot plot: the x range is empty. Change it with Select plot parameters.";
  }
  if (!StepAlwaysAdvances(plot, SampleStep(plot))) {
    return "Cannot plot: the x range is too narrow to step through. Change it with Select plot "
           "parameters.";
  }
  switch (plot.Coordinates) {
    case CoordinateSystem::Rectangular:
      if (plot.YMax == plot.YMin) break;
      return {};
    case CoordinateSystem::Polar:
      if (PolarRadius(plot) == 0) break;
      return {};
    case CoordinateSystem::Elliptical:
      // A negative distance would turn the window upside down and no value would be drawn.
      if (!(plot.FociDistance > 0)) {
        return "Cannot plot: the distance between foci is not positive. Change it with Select "
               "plot parameters.";
      }
      if (PolarRadius(plot) == 0) break;
      return {};
    default:
      return {};
  }
  return "Cannot plot: the range of function values is empty. Change it with Select plot "
         "parameters.";
}

void SetRectangularView(ViewMapping& view, double xmin, double ymin, double xmax, double ymax) {
  SetPlotArea(view, 1.2 * LayoutHeight);
  SetWindow(view, xmin, ymin, xmax, ymax);
}

void SetPolarView(ViewMapping& view, double r) {
  SetPlotArea(view, 0.8 * LayoutHeight);
  SetWindow(view, -r, -r, r, r);
}

void SetEllipticalView(ViewMapping& view, double q) {
  SetPlotArea(view, 1.2 * LayoutHeight);
  SetWindow(view, -EllipticalAspect * q, -q, EllipticalAspect * q, q);
}

void PreparePlot(platform::Machine& machine, ViewMapping& view, graphics::ScreenLayout& layout,
                 const document::FunctionSet& set, platform::Colour colour) {
  graphics::EnterGraphicsMode(machine);
  machine.painter.SetDrawPage(1);
  graphics::ClearGraphicsPage(machine.painter);
  machine.painter.SetShowPage(1);
  machine.painter.SetColour(colour);
  machine.painter.SetLineThickness(1);
  graphics::DefaultTextStyle(layout);
  layout.Font = platform::FontFace::Small;
  layout.TextScale = 1.0;
  layout.TextColour = colour;
  graphics::ApplyTextStyle(machine.painter, view, layout);
  graphics::ResetView(view);
  const document::PlotParameters& plot = set.Plot;
  switch (plot.Coordinates) {
    case CoordinateSystem::Rectangular:
      SetRectangularView(view, plot.XMin, plot.YMin, plot.XMax, plot.YMax);
      break;
    case CoordinateSystem::Polar:
      SetPolarView(view, PolarRadius(plot));
      break;
    case CoordinateSystem::Elliptical:
      SetEllipticalView(view, EllipticalHalfHeight(plot));
      break;
    default:
      break;
  }
}

SampleValues::SampleValues(const document::FunctionSet& set)
    : combination_(set.Combination),
      functions_{eval::PreparedFunction(set, Function::F), eval::PreparedFunction(set, Function::G),
                 eval::PreparedFunction(set, Function::X)} {
  for (std::size_t i = 0; i < functions_.size(); ++i) {
    shared_[i] = i;
    for (std::size_t j = 0; j < i && shared_[i] == i; ++j) {
      if (functions_[i].SameValuesAs(functions_[j])) shared_[i] = shared_[j];
    }
  }
  // XMin to XMax in PointCount steps and the sample past XMax.
  if (set.Plot.PointCount <= 0) return;
  for (std::size_t i = 0; i < values_.size(); ++i) {
    if (shared_[i] == i) values_[i].reserve(static_cast<std::size_t>(set.Plot.PointCount) + 2);
  }
  progress_.reserve(static_cast<std::size_t>(set.Plot.PointCount) + 3);
}

double SampleValues::Stored(Function function, std::size_t k, double x) {
  const std::size_t i = shared_[document::Index(function)];
  std::vector<double>& v = values_[i];
  if (k == v.size()) v.push_back(functions_[i].At(x));
  return v[k];
}

graphics::PixelPoint SampleValues::ProgressPixel(std::size_t k, graphics::WorldPoint p,
                                                 const ViewMapping& view) {
  if (k == progress_.size()) progress_.push_back(graphics::WorldToPixel(p, view));
  return progress_[k];
}

double SampleValues::At(Function function, std::size_t k, double x) {
  if (function != Function::H) return Stored(function, k, x);
  // The curves of F and G come first, so their values at this sample are there already.
  return eval::CombineH(combination_, Stored(Function::F, k, x), Stored(Function::G, k, x),
                        functions_[document::Index(Function::F)],
                        functions_[document::Index(Function::G)]);
}

void DrawCurve(const WorldCanvas& canvas, platform::Keyboard& keyboard, Function function,
               const document::FunctionSet& set, SampleValues& values) {
  const document::PlotParameters& plot = set.Plot;
  const ViewMapping& view = canvas.view;
  if (!PlotParameterProblem(plot).empty()) return;
  canvas.painter.SetColour(graphics::FunctionColour(function));
  const double dx = SampleStep(plot);
  const double base = view.WindowYMin - (view.WindowYMax - view.WindowYMin) * ProgressDrop;
  const bool progressShown = document::IsCoordinateSystem(plot.Coordinates);
  double x = plot.XMin - dx;
  // Point k of the progress line is at sample k - 1.
  const auto progressPoint = [&](std::size_t k) {
    const double px = ProgressLineX(view, set, x);
    return MappedPoint{px, values.ProgressPixel(k, {px, base}, view)};
  };
  MappedPoint progressBefore = progressPoint(0);
  CurveSample before;
  bool first = true;
  std::size_t k = 0;
  do {
    x += dx;
    const double u = values.At(Function::X, k, x);
    const double y = values.At(function, k, x);
    ++k;
    const CurveSample sample = MakeCurveSample(view, plot, u, y);
    // The first sample is joined to itself: the curve starts with a dot there.
    if (first) before = sample;
    if (sample.usable && before.usable) JoinPoints(canvas, sample.at, before.at);
    const MappedPoint progress = progressPoint(k);
    if (progressShown) JoinPoints(canvas, progress, progressBefore);
    before = sample;
    progressBefore = progress;
    first = false;
  } while (x <= plot.XMax && !keyboard.KeyWaiting());
  canvas.painter.SetColour(platform::Colour::Black);
  const double w = view.WindowXMax - view.WindowXMin;
  graphics::WorldLine(canvas, view.WindowXMin - 0.1 * w, base, view.WindowXMax + 0.1 * w, base);
}

namespace {

// The label of H at (400, 28) in the current text style; nothing for a Combination that names
// none.
void ShowCombinationLabel(platform::Painter& painter, const document::FunctionSet& set) {
  painter.MoveTo(SideLegendX, CombinationLabelY);
  painter.Text(graphics::CombinationLabel(set.Combination));
}

// One curve (F, G or H) and its legend, with the formula of X beside it.
void PlotFunction(platform::Machine& machine, ViewMapping view, Function function,
                  const document::FunctionSet& set, SampleValues& values) {
  DrawCurve({machine.painter, view, {}}, machine.keyboard, function, set, values);
  graphics::ScreenLayout layout;
  graphics::UseFormulaStyle(machine.painter, view, layout, graphics::FunctionColour(function));
  const WorldCanvas legend{machine.painter, view, layout};
  if (function == Function::H) {
    ShowCombinationLabel(machine.painter, set);
  } else if (function == Function::F) {
    machine.painter.MoveTo(LegendX, LegendYOfF);
    graphics::DrawFormulaLine(legend, function, set);
  } else {
    // The band of rows around G's formula line holds some of the frame (the top border and
    // ticks of the rectangular frame with some calibrations, the pi/2 label of the polar
    // frame) and of the curves: the line is drawn over them, clearing nothing, so the legend
    // takes none of them away.
    machine.painter.MoveTo(LegendX, LegendYOfG);
    graphics::DrawFormula(legend, function, set, graphics::Clearing::Keep);
  }
  machine.painter.MoveTo(SideLegendX, XFormulaY);
  graphics::DrawXFormula(legend, set);
}

}  // namespace

DrawnPlot DrawPlot(platform::Machine& machine, ViewMapping view, Curves curves,
                   const document::FunctionSet& set) {
  graphics::ScreenLayout layout;
  PreparePlot(machine, view, layout, set, FrameColour);
  DrawnPlot drawn{view, {}};
  machine.said.SetDescription(DescribePlot(curves, set, drawn.Functions));
  machine.said.SetKeys(PlotDrawingKeys);
  const std::string_view problem = PlotParameterProblem(set.Plot);
  if (!problem.empty()) {
    ShowPlotProblem(machine.painter, problem);
    machine.said.SetKeys(PlotKeys);
    return drawn;
  }
  DrawGrid({machine.painter, view, layout}, machine.keyboard, set, FrameColour);
  SampleValues values(set);
  const auto plotFunction = [&](Function function) {
    PlotFunction(machine, view, function, set, values);
    drawn.Functions.push_back(function);
    machine.said.SetDescription(DescribePlot(curves, set, drawn.Functions));
  };
  const bool withG = curves == Curves::FGAndH || curves == Curves::FAndG;
  if (curves == Curves::F || withG) plotFunction(Function::F);
  if (curves == Curves::G || (withG && !machine.keyboard.KeyWaiting())) plotFunction(Function::G);
  if (curves == Curves::FGAndH && !machine.keyboard.KeyWaiting()) plotFunction(Function::H);
  machine.said.SetKeys(PlotKeys);
  return drawn;
}

PlotOutcome PlotCommand(platform::Machine& machine, ViewMapping view, Curves curves,
                        document::FunctionSet& set) {
  const document::PlotParameters started = set.Plot;
  Trace trace(machine, view, curves, set, DrawPlot(machine, view, curves, set));
  EchoAtTopLeft(machine.console);
  platform::ReadLine(machine.console, machine.keyboard, PlotLineLength,
                     [&trace](int code) { return trace.OnExtendedKey(code); });
  graphics::LeaveGraphicsMode(machine);
  return set.Plot == started ? PlotOutcome::RangesKept : PlotOutcome::RangesChanged;
}

}  // namespace plot
