#include "plot/calibration.h"

#include <array>
#include <string>

#include "document/real48.h"
#include "graphics/graphics_mode.h"
#include "graphics/world_drawing.h"
#include "platform/machine.h"
#include "platform/screen_words.h"
#include "plot/calibration_internal.h"
#include "plot/plot_words.h"

namespace plot {
namespace {

using platform::Colour;

constexpr Colour PageBackground = Colour::Blue;
constexpr Colour PageText = Colour::White;
constexpr Colour PromptColour = Colour::Yellow;
constexpr Colour FigureColour = Colour::Blue;
constexpr int FigureThickness = 3;
constexpr int FigureBottom = graphics::ScreenMaxY - 42;
constexpr double FigureRadius = 1.2;
constexpr int FigureChords = 36;
constexpr double StepFraction = 0.05;

constexpr std::array<std::string_view, 6> ExplanationLines = {
    "Various computer screens have different height to width ratios.",
    "Therefore, in order that functions plotted in polar coordinates",
    "not be distorted, this screen calibration feature is provided. ",
    "The calibration is automatically saved so that as long as the  ",
    "same monitor screen is used, the calibration need not be       ",
    "repeated even though the computer is turned off between uses.  ",
};

// The factors are kept as the Real48 values the calibration file stores, so the mapping in
// memory is the one the next start reads back.
void SetUncalibratedFactors(graphics::ViewMapping& view) {
  view.PixelsPerUnitX = document::ToReal48(graphics::ScreenMaxX / double{graphics::LayoutWidth});
  view.PixelsPerUnitY = document::ToReal48(graphics::ScreenMaxY / -double{graphics::LayoutHeight});
}

// A figure stretched beyond row 307 would draw over the instructions, and the clearing of the
// figure's area would leave those chords behind, so the figure is clipped to its area.
void DrawCalibrationFigure(platform::Painter& painter, const graphics::ViewMapping& view) {
  const platform::ScopedDrawingState saved(painter);
  painter.SetViewport({0, 0, graphics::ScreenMaxX, FigureBottom}, platform::Clipping::On);
  graphics::WorldArc({painter, view, {}}, {.Radius = FigureRadius,
                                           .Segments = FigureChords,
                                           .LineColour = FigureColour,
                                           .Thickness = FigureThickness});
}

// The explanation page in white on blue; waits for a line of input (Enter).
void ShowCalibrationPage(platform::Machine& machine) {
  platform::Console& console = machine.console;
  console.SetWindow(1, 1, platform::ConsoleColumns, platform::ConsoleRows);
  console.SetBackground(PageBackground);
  console.SetTextColour(PageText);
  console.Clear();
  for (int n = 1; n <= 24; ++n)
    console.WriteLine(std::string(8, ' ') + std::string(CalibrationLine(n)));
  platform::SayConsole(machine.said, console, platform::ContinueKeys);
  platform::ReadLine(console, machine.keyboard);
}

// The two yellow instruction lines under the figure, rows 321 and 335.
void ShowCalibrationPrompt(platform::Painter& painter) {
  const platform::ScopedDrawingState saved(painter);
  painter.SetColour(PromptColour);
  painter.SetFont(platform::FontFace::Bitmap8x8);
  painter.SetTextAlign(platform::HorizontalAlign::Left, platform::VerticalAlign::Top);
  painter.TextAt(132, graphics::ScreenMaxY - 28,
                 "Use the arrow keys to make the ellipse circular.");
  painter.TextAt(132, graphics::ScreenMaxY - 14,
                 "Next, press the enter key to return to the menu.");
}

// Clears rows 0 to 307, the area of the figure, leaving the instructions below it.
void ClearCalibrationFigure(platform::Painter& painter) {
  painter.SetViewport({0, 0, graphics::ScreenMaxX, FigureBottom}, platform::Clipping::Off);
  painter.ClearViewport();
  painter.SetViewport({0, 0, graphics::ScreenMaxX, graphics::ScreenMaxY}, platform::Clipping::Off);
  painter.MoveTo(0, 0);
}

}  // namespace

std::string_view CalibrationLine(int n) {
  if (n == 2) return "                      SCREEN CALIBRATION";
  if (n >= 4 && n <= 9) return ExplanationLines[static_cast<std::size_t>(n - 4)];
  if (n == 24) return "                             To continue, press the enter key.";
  return {};
}

void AdjustCalibration(platform::Machine& machine, graphics::ViewMapping& view) {
  // The steps are fixed on entry, so each key press moves a factor by 5 % of its starting
  // value and the same number of presses either way gives the start back.
  const double stepX = document::ToReal48(StepFraction * view.PixelsPerUnitX);
  const double stepY = document::ToReal48(StepFraction * view.PixelsPerUnitY);
  bool finished = false;
  while (!finished) {
    ClearCalibrationFigure(machine.painter);
    DrawCalibrationFigure(machine.painter, view);
    const int key = machine.keyboard.ReadKey();
    if (key == platform::KeyExtended) {
      switch (machine.keyboard.ReadKey()) {
        case platform::KeyUp:
          view.PixelsPerUnitY = document::ToReal48(view.PixelsPerUnitY - stepY);
          break;
        case platform::KeyDown:
          view.PixelsPerUnitY = document::ToReal48(view.PixelsPerUnitY + stepY);
          break;
        case platform::KeyLeft:
          view.PixelsPerUnitX = document::ToReal48(view.PixelsPerUnitX - stepX);
          break;
        case platform::KeyRight:
          view.PixelsPerUnitX = document::ToReal48(view.PixelsPerUnitX + stepX);
          break;
        default:
          break;
      }
    } else if (key == platform::KeyEnter || key == platform::KeyEscape) {
      finished = true;
    }
    graphics::RecomputeView(view);
  }
}

void CalibrateScreen(platform::Machine& machine, graphics::ViewMapping& view) {
  ShowCalibrationPage(machine);
  graphics::EnterGraphicsMode(machine);
  machine.painter.SetDrawPage(1);
  graphics::ClearGraphicsPage(machine.painter);
  machine.painter.SetShowPage(1);
  SetUncalibratedFactors(view);
  graphics::ResetView(view);
  ShowCalibrationPrompt(machine.painter);
  machine.said.SetDescription(CalibrationDescription);
  machine.said.SetKeys(CalibrationKeys);
  AdjustCalibration(machine, view);
  // The prompt goes first: its top row lies above the console's bottom two rows, where the
  // report of a failed save is shown, and would be left beside it.
  machine.painter.SetViewport({0, FigureBottom + 1, graphics::ScreenMaxX, graphics::ScreenMaxY},
                              platform::Clipping::Off);
  machine.painter.ClearViewport();
  machine.painter.SetViewport({0, 0, graphics::ScreenMaxX, graphics::ScreenMaxY},
                              platform::Clipping::Off);
  // A failed save has shown its report; the view in use stays the adjusted one.
  graphics::WriteCalibrationFile(machine.files, view).IgnoreOutcome();
  machine.painter.SetDrawPage(0);
  graphics::ClearGraphicsPage(machine.painter);
  graphics::LeaveGraphicsMode(machine);
}

}  // namespace plot
