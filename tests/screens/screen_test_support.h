// Support for the presentation-screen tests: a machine on the headless host, started at any time
// of day and keeping a picture of the screen at every wait, an in-memory file
// system, and pixel counts.
#pragma once

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "graphics/view_mapping.h"
#include "hosts/headless_host.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/machine.h"
#include "platform/program_exit.h"
#include "support/test_machine.h"

namespace screens::testing {

// Files held in memory, found without regard to case; only reading is supported.
class MemoryFileSystem final : public platform::FileSystem {
 public:
  void Add(const std::string& name, const std::string& content) { files_[Key(name)] = content; }

  platform::Result<int> Open(const std::string& name) override {
    const auto found = files_.find(Key(name));
    if (found == files_.end()) return platform::IoFailure(platform::IoFileNotFound);
    open_.push_back({found->second, 0});
    return static_cast<int>(open_.size()) - 1;
  }
  platform::Result<int> Create(const std::string&) override { return Refused(); }
  platform::Result<std::size_t> Read(int handle, std::span<std::uint8_t> out) override {
    OpenFile& file = open_.at(static_cast<std::size_t>(handle));
    const std::size_t got = std::min(out.size(), file.content.size() - file.position);
    std::copy_n(file.content.begin() + static_cast<std::ptrdiff_t>(file.position), got,
                out.begin());
    file.position += got;
    return got;
  }
  platform::Status Write(int, std::span<const std::uint8_t>) override { return Refused(); }
  platform::Status Close(int) override { return platform::Status::Ok(); }
  platform::Status Delete(const std::string&) override { return Refused(); }
  platform::Status Rename(const std::string&, const std::string&) override { return Refused(); }
  platform::Result<std::vector<std::string>> List(const std::string&) override {
    return std::vector<std::string>{};
  }
  platform::Result<std::vector<std::string>> Entries() override {
    return std::vector<std::string>{};
  }

 private:
  struct OpenFile {
    std::string content;
    std::size_t position;
  };
  static platform::Failure Refused() { return platform::IoFailure(platform::IoAccessDenied); }
  static std::string Key(std::string name) {
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
  }
  std::map<std::string, std::string> files_;
  std::vector<OpenFile> open_;
};

// The headless host, starting at any time of day, that also keeps a picture of the screen at
// every wait. Busy keys are seen by KeyWaiting; reading past the last key ends the program
// with status 125. At every pause after the screen changed in graphics mode, the shown page is
// kept in `shots`; the console text at every key read is kept in `consoleAtReads`.
class TestHost final : public platform::Host {
 public:
  explicit TestHost(std::uint64_t startMs = hosts::NoonMs) : keys_(startMs) {}

  // Keys in the replay tool's notation; {busy} makes the next one seen while the program is
  // busy.
  void Type(std::string_view script) { testsupport::Type(keys_, script); }
  bool KeysLeft() const { return keys_.KeysLeft(); }
  std::uint64_t Milliseconds() const { return keys_.VirtualMilliseconds(); }
  // The display whose graphics mode decides when a shot is kept.
  void Watch(const platform::Display& display) { display_ = &display; }
  std::vector<platform::Page> shots;
  std::vector<std::string> consoleAtReads;

  void Attach(platform::ShownScreen& screen) override {
    screen_ = &screen;
    keys_.Attach(screen);
  }
  platform::Status OpenDisplay() override { return platform::Status::Ok(); }
  int ReadKey() override {
    consoleAtReads.push_back(screen_->ConsoleText());
    return keys_.ReadKey();
  }
  bool KeyWaiting() override { return keys_.KeyWaiting(); }
  platform::TimeOfDay Now() override { return keys_.Now(); }
  void PauseMs(int milliseconds) override {
    keys_.PauseMs(milliseconds);
    if (display_->GraphicsMode() && screen_->Changes() != shotChanges_) {
      shotChanges_ = screen_->Changes();
      shots.push_back(screen_->Picture());
    }
  }

 private:
  hosts::HeadlessHost keys_;
  platform::ShownScreen* screen_ = nullptr;
  const platform::Display* display_ = nullptr;
  std::uint64_t shotChanges_ = ~0ull;
};

struct TestMachine {
  explicit TestMachine(std::uint64_t startMs = hosts::NoonMs) : host(startMs) {
    host.Watch(machine.display);
  }
  TestHost host;
  MemoryFileSystem files;
  platform::Machine machine{host, files};
};

using testsupport::StandardView;

// The colour of the pixel of a world point under the view (rounded as the drawing rounds).
inline platform::Colour ColourAt(const platform::Page& page, const graphics::ViewMapping& view,
                                 double x, double y) {
  const graphics::PixelPoint p = graphics::WorldToPixel({x, y}, view);
  return platform::ColourOfIndex(
      page.At(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))));
}

}  // namespace screens::testing
