#include "graphics/graphics_mode.h"

#include <string>

#include "platform/machine.h"
#include "platform/program_exit.h"
#include "platform/rounding.h"

namespace graphics {

namespace {

// The console colours the program starts with.
constexpr int StartTextColour = 7;
constexpr int StartBackground = 0;

}  // namespace

void EnterGraphicsMode(platform::Machine& machine) {
  const std::string error = machine.OpenGraphics();
  if (!error.empty()) {
    machine.console.WriteLine("Graphics Error:");
    machine.console.WriteLine(error);
    machine.console.WriteLine("Program aborted...");
    throw platform::ProgramExit{1};
  }
  machine.EnterGraphics();
}

void ClearGraphicsPage(platform::Machine& machine) {
  machine.painter.SetBackground(0);
  machine.painter.ClearPage();
  machine.painter.SetColour(14);
}

void LeaveGraphicsMode(platform::Machine& machine) {
  machine.painter.ClearPage();
  machine.LeaveGraphics();
  machine.console.SetTextColour(StartTextColour);
  machine.console.SetBackground(StartBackground);
}

void DefaultTextStyle(ScreenLayout& layout) {
  layout.HorizontalJustify = 1;
  layout.VerticalJustify = 1;
  layout.TextScale = 1.4;
  layout.TextColour = 14;
  layout.FontNumber = 0;
}

void ApplyTextStyle(platform::Painter& painter, const ViewMapping& view,
                    const ScreenLayout& layout) {
  painter.SetTextAlign(static_cast<platform::HorizontalAlign>(layout.HorizontalJustify),
                       static_cast<platform::VerticalAlign>(layout.VerticalJustify));
  painter.SetColour(layout.TextColour);
  const int n = platform::RoundToInt(layout.TextScale * view.AreaHeight);
  painter.SetCharSize(n, 17, n, 17);
  painter.SetFont(layout.FontNumber);
}

}  // namespace graphics
