#include "platform/machine.h"

namespace platform {

Machine::Machine(Host& host, FileSystem& fileSystem)
    : host(host),
      painter(display),
      console(display),
      keyboard(host, *this),
      files(fileSystem, console),
      random(static_cast<std::uint64_t>(HundredthsOfDay(host.Now()))) {}

std::string Machine::OpenGraphics() {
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

const Page& Machine::ShownScreen() {
  if (display.GraphicsMode()) return display.PageAt(display.ShowPage());
  if (textScreenChanges_ != display.Changes()) {
    console.RenderText(textScreen_);
    textScreenChanges_ = display.Changes();
  }
  return textScreen_;
}

}  // namespace platform
