// HeadlessHost: the machine without a window, for tests and the replay tool. Keys come from a
// script of steps; the clock is virtual: it starts at 12:00:00.00 (or at the time given), every
// pause advances it at once, and every reading of the time advances it by one millisecond, so a
// loop that waits for the clock always ends and timed screens take no real time.
// A key is handed over when the program waits for one (ReadKey). KeyWaiting sees nothing,
// except when the next key is a busy key: that one counts as pressed while the program is
// busy. Actions (screenshots, text dumps) run when the program next waits for a key, or ends;
// an action may end the program by throwing ProgramExit, and then nothing of the script after
// it runs.
// When the program waits for a key and no key is left, the pending actions run and the
// program ends with status 125 ("keys used up"). So does a program that, with no key left,
// goes on asking whether a key is waiting for BusyWithoutKeysMs of virtual time (a slide
// show that runs until a key is pressed): it would never wait again, and EndedBusy() says so.
// F1 (0 then 59) read at a key wait shows the key help instead of reaching the program, and
// the next key closes it (key_help.h); nothing is drawn, the host only records the list shown,
// so the pictures stay the page. Actions due while it is shown see it shown.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "hosts/key_help.h"
#include "platform/host.h"

namespace hosts {

constexpr int KeysUsedUpStatus = 125;
constexpr std::uint64_t NoonMs = 12ull * 3600 * 1000;
constexpr std::uint64_t BusyWithoutKeysMs = 30000;

class HeadlessHost final : public platform::Host {
 public:
  using Action = std::function<void(platform::ShownScreen&)>;

  // `startMs`: the virtual time of day to start at, in milliseconds since midnight.
  explicit HeadlessHost(std::uint64_t startMs = NoonMs) : milliseconds_(startMs) {}

  void AddKey(int code);      // one code 0 to 255
  void AddBusyKey(int code);  // seen by KeyWaiting while the program is busy
  void AddAction(Action action);
  // Appends the codes of a string, one key a character (no brace syntax).
  void AddText(const std::string& text);
  bool KeysLeft() const;

  void Attach(platform::ShownScreen& screen) override { screen_ = &screen; }
  platform::Status OpenDisplay() override { return platform::Status::Ok(); }
  int ReadKey() override;
  bool KeyWaiting() override;
  platform::TimeOfDay Now() override;
  void PauseMs(int milliseconds) override;
  void ProgramEnded() override;

  // The virtual clock: milliseconds since the midnight before the start (not wrapped).
  std::uint64_t VirtualMilliseconds() const { return milliseconds_; }
  // True when the program was ended for asking for keys, busy, after the last one.
  bool EndedBusy() const { return endedBusy_; }

  // The key help as it is shown now (KeyHelpText of the screen's keys), empty when closed.
  const std::string& KeyHelpShown() const { return keyHelp_; }

 private:
  // Keys take one byte each, so that a long script costs little more than its text. The rare
  // busy keys and actions are marks beside them, each at the number of the key it belongs to
  // (counted from the first key added): an action runs before that key is handed over, a busy
  // mark makes that key seen while the program is busy. Marks stand in the order of their keys,
  // actions before the busy mark of the same key.
  struct Mark {
    std::uint64_t key;
    bool busy;
    Action action;
  };
  void RunPendingActions();
  int TakeCode();
  std::deque<std::uint8_t> codes_;
  std::deque<Mark> marks_;
  std::uint64_t keysAdded_ = 0;
  std::uint64_t keysRead_ = 0;
  std::uint64_t milliseconds_;
  // The virtual time of the first test for a waiting key since the keys ran out (0: none yet).
  std::uint64_t askedWithoutKeysMs_ = 0;
  bool endedBusy_ = false;
  platform::ShownScreen* screen_ = nullptr;
  std::string keyHelp_;
};

}  // namespace hosts
