// Machine: the one object that owns every service of the platform, handed explicitly to all
// effectful code. Graphics pages and drawing (display, painter), the text console, the
// keyboard, the clock, random numbers and the files. The host it runs on sees only its
// `screen`.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/painter.h"
#include "platform/screen_text.h"

namespace platform {

// The screen as the user sees it: the page shown in graphics mode, else the console drawn in
// 8 x 14 cells (drawn again only when the display changed since the last picture and the cells
// differ from the ones last drawn: a text screen shown again after a plot is not drawn again).
class MachineScreen final : public ShownScreen {
 public:
  MachineScreen(const Display& display, const Console& console, const ScreenText& said)
      : display_(display), console_(console), said_(said) {}

  const Page& Picture() override;
  std::uint64_t Changes() const override { return display_.Changes(); }
  std::string ConsoleText() const override { return console_.Text(); }
  const ScreenText& Said() const override { return said_; }

 private:
  const Display& display_;
  const Console& console_;
  const ScreenText& said_;
  Page textScreen_;
  std::uint64_t textScreenChanges_ = ~0ull;
  std::optional<std::array<Cell, ConsoleColumns * ConsoleRows>> textCells_;  // the cells drawn
};

class Machine {
 public:
  Machine(Host& runsOn, FileSystem& fileSystem);
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  Host& host;
  Display display;
  Painter painter;
  Console console;
  Keyboard keyboard;
  Files files;
  Random random;
  ScreenText said;  // what the screen says in words; set by the screens' code
  MachineScreen screen;

  TimeOfDay Now() { return host.Now(); }
  void PauseMs(int milliseconds) { host.PauseMs(milliseconds); }

  // Graphics mode: opening asks the host for the display (a failure says why it cannot be
  // used); entering resets the drawing state; leaving returns to the text console.
  Status OpenGraphics();
  void EnterGraphics();
  void LeaveGraphics();
};

}  // namespace platform
