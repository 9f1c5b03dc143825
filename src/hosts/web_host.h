// WebHost: the machine in a browser page, compiled with emscripten. The shown page goes into
// the 640 x 350 canvas `screen` in the palette's colours; the page's script turns keyboard
// events into key codes and queues them. A key wait with no key queued and a pause suspend the
// program through Asyncify and hand the browser its event loop, so a page waiting for a key uses
// no CPU; a key already queued is taken without suspending.
// A busy program gives the browser a turn (new keys, a repaint) at most every YieldMs of its
// tests for a waiting key and its short pauses, so that a plot can be stopped by a key.
// The clock is the browser's local time of day. F1 shows the screen's keys over the picture in
// the canvas until any key (key_help.h); the page beneath is not changed.
// Presenting is incremental: only the rows of the picture that changed since the last present
// are converted (from the first eight pixels that differ on, through a table of pixel pairs) and
// put into the canvas; the console's text and the screen's words go to the page only when they
// changed, so its live region announces changes.
//
// SyncedFileSystem: the program's folder is an IndexedDB folder that the page mounted and
// made current before the program started; after every step that changed it (a written file
// closed, a rename, a delete) the folder is written back to IndexedDB and waited for, so a
// saved set survives a reload. A write-back that fails (the storage quota is full) is reported
// as error 101, write failed.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "hosts/key_help.h"
#include "hosts/notice.h"
#include "platform/files.h"
#include "platform/host.h"

namespace hosts {

class WebHost final : public platform::Host {
 public:
  static constexpr double YieldMs = 30;

  void Attach(platform::ShownScreen& screen) override;
  platform::Status OpenDisplay() override { return platform::Status::Ok(); }
  int ReadKey() override;
  bool KeyWaiting() override;
  platform::TimeOfDay Now() override;
  void PauseMs(int milliseconds) override;
  void ProgramEnded() override { Present(); }
  // Tells the page the program has ended with `status`; the page then says how to start again.
  static void ShowEnd(int status);

 private:
  // Puts the changed rows of the picture into the canvas, and the console's text and the
  // screen's words into the page, when they changed.
  void Present();
  int WaitKey();
  void ShowKeyHelp(bool shown);
  void DrawKeyHelp();
  void PresentWords();
  platform::ShownScreen* screen_ = nullptr;
  std::vector<std::uint32_t> rgba_;  // the picture in the canvas's colours
  std::vector<std::uint8_t> shown_;  // the palette indices the canvas shows
  std::uint64_t presented_ = ~0ull;
  std::uint64_t said_ = ~0ull;  // the words' change count last handed over
  std::string mirrored_;
  double lastTurnMs_ = 0;        // when the browser last had its event loop
  volatile int keysQueued_ = 0;  // written by the page
  unsigned tests_ = 0;           // tests for a waiting key
  double pauseUntilMs_ = 0;      // the end of the pauses asked for so far
  KeyHelpFilter keyHelpFilter_;
  NoticeImage keyHelp_;          // empty when not shown
  bool keyHelpChanged_ = false;  // opened or closed since the last picture
};

class SyncedFileSystem final : public platform::FileSystem {
 public:
  platform::Result<int> Open(const std::string& name) override { return disk_.Open(name); }
  platform::Result<int> Create(const std::string& name) override;
  platform::Result<std::size_t> Read(int handle, std::span<std::uint8_t> out) override {
    return disk_.Read(handle, out);
  }
  platform::Status Write(int handle, std::span<const std::uint8_t> data) override {
    return disk_.Write(handle, data);
  }
  platform::Status Close(int handle) override;
  platform::Status Delete(const std::string& name) override;
  platform::Status Rename(const std::string& from, const std::string& to) override;
  platform::Result<std::vector<std::string>> List(const std::string& extension) override {
    return disk_.List(extension);
  }
  platform::Result<std::vector<std::string>> Entries() override { return disk_.Entries(); }

 private:
  // Writes the folder back to IndexedDB after a step that succeeded.
  static platform::Status Synced(platform::Status step);
  platform::DiskFileSystem disk_;
  std::set<int> writing_;  // handles of files created and not yet closed
};

}  // namespace hosts
