// Host: what differs between the window program, the headless run and the browser page. The
// host supplies keys, the time of day and pauses, and shows the screen; the Machine asks it for
// these. A host sees only the screen as the user sees it (ShownScreen), never the rest of the
// machine. A host may end the program (the window closed, a script's time-out) by throwing
// ProgramExit.
#pragma once

#include <cstdint>
#include <string>

#include "platform/page.h"
#include "platform/result.h"
#include "platform/screen_text.h"

namespace platform {

struct TimeOfDay {
  int hours = 0;       // 0 to 23
  int minutes = 0;     // 0 to 59
  int seconds = 0;     // 0 to 59
  int hundredths = 0;  // 0 to 99
};

// What a host may look at: the screen as the user sees it now. Owned by the Machine and handed
// to the host once; it gives no way to reach the rest of the machine.
class ShownScreen {
 public:
  virtual ~ShownScreen() = default;
  // The page to show now: the shown graphics page in graphics mode, else the console drawn in
  // 8 x 14 cells.
  virtual const Page& Picture() = 0;
  // Counts every change that may alter the picture, so a host presents only when it moved.
  virtual std::uint64_t Changes() const = 0;
  // The console's 25 rows of 80 characters, each followed by '\n'.
  virtual std::string ConsoleText() const = 0;
  // What the screen says in words (screen_text.h).
  virtual const ScreenText& Said() const = 0;
};

class Host {
 public:
  virtual ~Host() = default;
  // Called once, by the Machine's constructor, with the screen the host shows.
  virtual void Attach(ShownScreen& screen) = 0;
  // Opens the display; a failure says why it cannot be used.
  virtual Status OpenDisplay() = 0;
  // Blocks until a key code is available and returns it (0 to 255). Shows the screen first.
  virtual int ReadKey() = 0;
  // True when a key code is waiting; never blocks and reads nothing. May show the screen
  // (throttled).
  virtual bool KeyWaiting() = 0;
  virtual TimeOfDay Now() = 0;
  virtual void PauseMs(int milliseconds) = 0;
  // Called once when the program ends normally or by ProgramExit.
  virtual void ProgramEnded() {}
};

}  // namespace platform
