// Machine: the one object that owns every service of the platform, handed explicitly to all
// effectful code. Graphics pages and drawing (display, painter), the text console, the
// keyboard, the clock, random numbers and the files.
#pragma once

#include <string>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/painter.h"

namespace platform {

class Machine {
 public:
  Machine(Host& host, FileSystem& fileSystem);
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  Host& host;
  Display display;
  Painter painter;
  Console console;
  Keyboard keyboard;
  Files files;
  Random random;

  TimeOfDay Now() { return host.Now(); }
  void PauseMs(int milliseconds) { host.PauseMs(milliseconds, *this); }

  // Graphics mode: opening asks the host for the display (empty string when it works, else
  // the reason); entering resets the drawing state; leaving returns to the text console.
  std::string OpenGraphics();
  void EnterGraphics();
  void LeaveGraphics();

  // What the screen shows now: the page shown in graphics mode, else the console drawn in
  // 8 x 14 cells.
  const Page& ShownScreen();

 private:
  Page textScreen_;
  std::uint64_t textScreenChanges_ = ~0ull;
};

}  // namespace platform
