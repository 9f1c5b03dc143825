// Keyboard: one queue of key codes, filled by the host. Printable characters arrive as their
// code, Enter 13, Escape 27, Backspace 8, Tab 9; an extended key arrives as 0 and then its code.
#pragma once

namespace platform {

class Host;

enum KeyCode : int {
  KeyBackspace = 8,
  KeyTab = 9,
  KeyEnter = 13,
  KeyEscape = 27,
  KeyExtended = 0,
  // second codes of extended keys
  KeyF1 = 59,  // F1..F10 are 59..68
  KeyHome = 71,
  KeyUp = 72,
  KeyPgUp = 73,
  KeyLeft = 75,
  KeyRight = 77,
  KeyEnd = 79,
  KeyDown = 80,
  KeyPgDn = 81,
  KeyIns = 82,
  KeyDel = 83,
};

// "a" to "z" become "A" to "Z"; every other code is returned unchanged.
constexpr int UpperCaseLetter(int c) {
  return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
}

class Keyboard {
 public:
  explicit Keyboard(Host& host) : host_(host) {}
  // Blocks until a code is available and returns it (0 to 255).
  int ReadKey();
  // True when a code is waiting; never blocks and reads nothing.
  bool KeyWaiting();

 private:
  Host& host_;
};

}  // namespace platform
