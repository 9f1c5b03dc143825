#include "platform/machine.h"

namespace platform {

const Page& MachineScreen::Picture() {
  if (display_.GraphicsMode()) return display_.PageAt(display_.ShowPage());
  if (textScreenChanges_ != display_.Changes()) {
    textScreenChanges_ = display_.Changes();
    if (textCells_ != console_.Cells()) {
      console_.RenderText(textScreen_);
      textCells_ = console_.Cells();
    }
  }
  return textScreen_;
}

Machine::Machine(Host& runsOn, FileSystem& fileSystem)
    : host(runsOn),
      painter(display),
      console(display),
      keyboard(host),
      files(fileSystem, console, keyboard),
      random(static_cast<std::uint64_t>(HundredthsOfDay(host.Now()))),
      screen(display, console, said) {
  files.SayReportsIn(said);
  host.Attach(screen);
}

Status Machine::OpenGraphics() {
  return host.OpenDisplay();
}

void Machine::EnterGraphics() {
  display.SetGraphicsMode(true);
  painter.ResetState();
}

// Setting the text mode again blanks the console and gives it the whole screen in light grey
// on black; the caller then restores the colours it wants.
void Machine::LeaveGraphics() {
  display.SetGraphicsMode(false);
  console.Reset();
}

}  // namespace platform
