// Host: what differs between the window program and the headless one. The host supplies keys,
// the time of day and pauses, and shows the screen; the Machine asks it for these.
// A host may end the program (the window closed, a script's time-out) by throwing ProgramExit.
#pragma once

#include <string>

namespace platform {

class Machine;

struct TimeOfDay {
  int hours = 0;       // 0 to 23
  int minutes = 0;     // 0 to 59
  int seconds = 0;     // 0 to 59
  int hundredths = 0;  // 0 to 99
};

class Host {
 public:
  virtual ~Host() = default;
  // Opens the display; returns an empty string on success, else the reason it cannot be used.
  virtual std::string OpenDisplay() = 0;
  // Blocks until a key code is available and returns it (0 to 255). Shows the screen first.
  virtual int ReadKey(Machine& machine) = 0;
  // True when a key code is waiting; reads nothing. May show the screen (throttled).
  virtual bool KeyWaiting(Machine& machine) = 0;
  virtual TimeOfDay Now() = 0;
  virtual void PauseMs(int milliseconds, Machine& machine) = 0;
  // Called once when the program ends normally or by ProgramExit.
  virtual void ProgramEnded(Machine& machine) { (void)machine; }
};

}  // namespace platform
