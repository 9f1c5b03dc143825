// The test rig of the screen tests: the machine on the test host, typed to in the replay tool's
// key notation ("5{right}{esc}", {enter}, {up}, {busy}, {shot p}, ...), read back as the
// console's rows, the pixels of its pages and the words the screen says, with the standard view
// most drawings use. Colours are platform::Colour throughout; the pixel probes are those of
// pixel_box.h.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "document/real48.h"
#include "graphics/graphics_mode.h"
#include "graphics/view_mapping.h"
#include "hosts/headless_host.h"
#include "platform/colour.h"
#include "platform/files.h"
#include "platform/machine.h"
#include "platform/page.h"
#include "support/memory_file_system.h"
#include "support/pixel_box.h"
#include "support/test_host.h"

namespace testsupport {

// The uncalibrated view of the 640 x 350 screen (639 / 25 pixels a layout unit across,
// 349 / 17 down), reset to the standard mapping.
inline graphics::ViewMapping StandardView() {
  graphics::ViewMapping view;
  view.PixelsPerUnitX = 639.0 / 25;
  view.PixelsPerUnitY = 349.0 / -17;
  graphics::ResetView(view);
  return view;
}

// The same factors as the calibration file stores them, Real48 values, as the program starts
// with when the file holds the uncalibrated screen.
inline graphics::ViewMapping UncalibratedView() {
  graphics::ViewMapping view;
  view.PixelsPerUnitX = document::ToReal48(639.0 / 25);
  view.PixelsPerUnitY = document::ToReal48(349.0 / -17);
  graphics::ResetView(view);
  return view;
}

// The colour of the pixel of a world point under the view (rounded as the drawing rounds).
inline platform::Colour ColourAt(const platform::Page& page, const graphics::ViewMapping& view,
                                 double x, double y) {
  const graphics::PixelPoint p = graphics::WorldToPixel({x, y}, view);
  return platform::ColourOfIndex(
      page.At(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))));
}

// The console's 25 rows of 80 characters, row 1 first, without their line ends.
inline std::vector<std::string> ConsoleRows(const platform::Machine& machine) {
  std::vector<std::string> rows;
  std::istringstream in(machine.console.Text());
  for (std::string line; std::getline(in, line);) rows.push_back(line);
  return rows;
}

// What a screen says in words (screen_text.h).
struct Words {
  std::string description;
  std::string keys;
};

// The machine on the test host (test_host.h), with the files of the current directory, of a
// folder held in memory, or of the file system given.
// The folder a TestMachine's files are in.
enum class Folder : std::uint8_t { Current, Memory };

class TestMachine {
 public:
  explicit TestMachine(std::uint64_t startMs = hosts::NoonMs) : host(startMs) {
    host.Watch(machine);
  }
  explicit TestMachine(Folder folder, std::uint64_t startMs = hosts::NoonMs)
      : host(startMs), machine(host, folder == Folder::Memory ? Files(memory) : Files(disk)) {
    host.Watch(machine);
  }
  explicit TestMachine(platform::FileSystem& files, std::uint64_t startMs = hosts::NoonMs)
      : host(startMs), machine(host, files) {
    host.Watch(machine);
  }
  TestMachine(const TestMachine&) = delete;
  TestMachine& operator=(const TestMachine&) = delete;

  TestHost host;
  platform::DiskFileSystem disk;
  MemoryFileSystem memory;
  platform::Machine machine{host, disk};

  // A script that the host refuses fails the test.
  void Type(std::string_view script) {
    const platform::Status typed = host.Type(script);
    ASSERT_TRUE(typed) << typed.Error().Reason << " in " << script;
  }

  // What the screen `show` puts up says at its first wait for a key after the keys of
  // `script`; the keys of `after` then end the screen.
  Words WordsAfter(std::string_view script, std::string_view after,
                   const std::function<void()>& show) {
    const auto words = std::make_shared<Words>();
    Type(script);
    host.AddAction([words](platform::ShownScreen& s) {
      *words = {s.Said().Description(), s.Said().Keys()};
    });
    Type(after);
    show();
    return *words;
  }

  // Row 1 to 25 of the console.
  std::string Row(int row) const {
    return ConsoleRows(machine).at(static_cast<std::size_t>(row - 1));
  }
  std::vector<std::string> Rows() const { return ConsoleRows(machine); }
  // Row 1 to 25 without its trailing blanks.
  std::string Line(int row) const {
    const std::string text = Row(row);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }

  // The page drawn on, and the picture shown (the page shown in graphics mode, the console
  // drawn in text mode).
  const platform::Page& Page() const { return machine.display.PageAt(machine.painter.DrawPage()); }
  const platform::Page& Shown() { return machine.screen.Picture(); }
  platform::Colour PixelAt(int x, int y) const { return platform::ColourOfIndex(Page().At(x, y)); }

 private:
  static platform::FileSystem& Files(platform::FileSystem& files) { return files; }
};

// A TestMachine in graphics mode on a cleared page.
struct GraphicsMachine : TestMachine {
  GraphicsMachine() {
    graphics::EnterGraphicsMode(machine);
    graphics::ClearGraphicsPage(machine.painter);
  }
};

}  // namespace testsupport
