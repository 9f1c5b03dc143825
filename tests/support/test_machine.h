// The test rig of the screen tests: the machine on the headless host, typed to in the replay
// tool's key notation ("5{right}{esc}", {enter}, {up}, {busy}, {shot FILE}, ...), read back as
// the console's rows and the pixels of its pages, with the standard view most drawings use.
// Colours are platform::Colour throughout; the pixel probes are those of pixel_box.h.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "document/real48.h"
#include "graphics/graphics_mode.h"
#include "graphics/view_mapping.h"
#include "hosts/headless_host.h"
#include "hosts/key_script.h"
#include "hosts/png_writer.h"
#include "platform/colour.h"
#include "platform/files.h"
#include "platform/machine.h"
#include "platform/page.h"
#include "support/pixel_box.h"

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

// Queues the keys of a script in the replay tool's notation on a headless host; {shot FILE}
// writes the screen as a PNG when the program next waits. A script that does not parse fails
// the test.
inline void Type(hosts::HeadlessHost& host, std::string_view script) {
  const platform::Result<std::vector<hosts::ScriptStep>> parsed = hosts::ParseKeyScript(script);
  ASSERT_TRUE(parsed) << parsed.Error().Reason << " in " << script;
  for (const hosts::ScriptStep& step : parsed.Value()) {
    switch (step.kind) {
      case hosts::ScriptStep::Key:
        host.AddKey(step.code);
        break;
      case hosts::ScriptStep::BusyKey:
        host.AddBusyKey(step.code);
        break;
      case hosts::ScriptStep::Shot: {
        const std::string file = step.file;
        host.AddAction([file](platform::ShownScreen& s) {
          const platform::Status written = hosts::WritePng(file, s.Picture());
          ASSERT_TRUE(written) << written.Error().Reason;
        });
        break;
      }
      default:
        ADD_FAILURE() << "the rig types keys and shots only: " << script;
        break;
    }
  }
}

// The console's 25 rows of 80 characters, row 1 first, without their line ends.
inline std::vector<std::string> ConsoleRows(const platform::Machine& machine) {
  std::vector<std::string> rows;
  std::istringstream in(machine.console.Text());
  for (std::string line; std::getline(in, line);) rows.push_back(line);
  return rows;
}

// The machine on the headless host, with the files of the current directory (or of the file
// system given).
class TestMachine {
 public:
  explicit TestMachine(std::uint64_t startMs = hosts::NoonMs) : host(startMs) {}
  explicit TestMachine(platform::FileSystem& files, std::uint64_t startMs = hosts::NoonMs)
      : host(startMs), machine(host, files) {}

  hosts::HeadlessHost host;
  platform::DiskFileSystem disk;
  platform::Machine machine{host, disk};

  void Type(std::string_view script) { testsupport::Type(host, script); }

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
};

// A TestMachine in graphics mode on a cleared page.
struct GraphicsMachine : TestMachine {
  GraphicsMachine() {
    graphics::EnterGraphicsMode(machine);
    graphics::ClearGraphicsPage(machine.painter);
  }
};

}  // namespace testsupport
