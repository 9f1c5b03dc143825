/*
 * Switches a machine into and out of graphics mode and manages the page colours and text style
 * used in it. DefaultTextStyle only fills in a layout; nothing reaches the painter until
 * ApplyTextStyle is called with it.
 */
#include "graphics/graphics_mode.h"

#include <string>

#include "platform/colour.h"
#include "platform/machine.h"
#include "platform/program_exit.h"
#include "platform/rounding.h"

namespace graphics {

namespace {

// The console colours the program starts with.
constexpr platform::Colour StartTextColour = platform::Colour::LightGrey;
constexpr platform::Colour StartBackground = platform::Colour::Black;

}  // namespace

void EnterGraphicsMode(platform::Machine& machine) {
  const platform::Status opened = machine.OpenGraphics();
  if (!opened) {
    machine.console.WriteLine("Graphics Error:");
    machine.console.WriteLine(opened.Error().Reason);
    machine.console.WriteLine("Program aborted...");
    // Failure does not return to the caller: the reason is on the console and the exception
    // carries exit code 1. EnterGraphics is reached only after a successful open.
    throw platform::ProgramExit{1};
  }
  machine.EnterGraphics();
}

void ClearGraphicsPage(platform::Painter& painter) {
  painter.SetBackground(platform::Colour::Black);
  painter.ClearPage();
  painter.SetColour(platform::Colour::Yellow);
}

void LeaveGraphicsMode(platform::Machine& machine) {
  // The page is cleared while graphics mode is still on; the console colours are set after leaving
  // it.
  machine.painter.ClearPage();
  machine.LeaveGraphics();
  machine.console.SetTextColour(StartTextColour);
  machine.console.SetBackground(StartBackground);
}

void DefaultTextStyle(ScreenLayout& layout) {
  layout.HorizontalJustify = platform::HorizontalAlign::Centre;
  layout.VerticalJustify = platform::VerticalAlign::Centre;
  layout.TextScale = 1.4;
  layout.TextColour = platform::Colour::Yellow;
  layout.Font = platform::FontFace::Bitmap8x8;
}

void ApplyTextStyle(platform::Painter& painter, const ViewMapping& view,
                    const ScreenLayout& layout) {
  painter.SetTextAlign(layout.HorizontalJustify, layout.VerticalJustify);
  painter.SetColour(layout.TextColour);
  // Character width and height are both scaled by n / LayoutHeight, so text grows with the view: a
  // scale of 1.5 in an area 200 high gives n = 300.
  const int n = platform::RoundToInt(layout.TextScale * view.AreaHeight);
  painter.SetCharSize(n, LayoutHeight, n, LayoutHeight);
  painter.SetFont(layout.Font);
}

}  // namespace graphics
