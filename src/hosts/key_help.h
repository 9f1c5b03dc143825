// Key help: F1 shows, over the screen, the keys that work on it (the list the screen publishes
// in ScreenText's Keys), drawn by the host as a notice (notice.h) and never into the machine's
// pages. Any key closes it, and that key goes nowhere else. F1 does not reach the program.
//
// The rule on a stream of codes: 0 then 59 opens the list; while it is shown the next key, one
// code or 0 and its code, closes it. KeyHelpFilter applies it for a host that can only wait for
// the next code (the web host): the second code of an extended key other than F1 is read with
// the 0 and kept for the program's next read.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace hosts {

// The text of the list: a heading, the screen's keys, then `hostKeys` (the keys the host
// itself handles, such as the window's F11 and F12), and how the list closes.
std::string KeyHelpText(std::string_view screenKeys, std::string_view hostKeys = {});

class KeyHelpFilter {
 public:
  using ReadCode = std::function<int()>;            // blocks until a code is there
  using Changed = std::function<void(bool shown)>;  // the list opened or closed

  // The next code for the program.
  int Read(const ReadCode& read, const Changed& changed);
  // A code read ahead is waiting for the program.
  bool CodeKept() const { return kept_ >= 0; }
  bool Shown() const { return shown_; }

 private:
  int kept_ = -1;
  bool shown_ = false;
};

}  // namespace hosts
