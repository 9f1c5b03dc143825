// A headless machine for the editor tests, with key scripts in the replay tool's brace syntax,
// the standard function set, and pixel queries on the page shown.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "document/file_list.h"
#include "document/function_set.h"
#include "editor/slot_table.h"
#include "graphics/world_canvas.h"
#include "hosts/headless_host.h"
#include "hosts/key_script.h"
#include "hosts/png_writer.h"
#include "platform/colour.h"
#include "platform/machine.h"

namespace editor {

constexpr int White = platform::Index(platform::Colour::White);
constexpr int Black = platform::Index(platform::Colour::Black);

// Slot `slot` of form `form` (1 to 5) of F.
inline SlotRef SlotOf(int form, int slot) {
  return {document::Function::F, document::FormNumber(form), slot};
}

struct EditorRig {
  hosts::HeadlessHost host;
  platform::DiskFileSystem disk;
  platform::Machine machine{host, disk};
  graphics::ViewMapping view = CalibratedView();
  graphics::ScreenLayout layout{};
  document::FunctionSet set = StandardSet();

  static graphics::ViewMapping CalibratedView() {
    graphics::ViewMapping view;
    view.PixelsPerUnitX = 639.0 / 25;
    view.PixelsPerUnitY = 349.0 / -17;
    graphics::ResetView(view);
    return view;
  }
  static document::FunctionSet StandardSet() {
    document::FunctionSet set;
    document::BuildStandardSet(set);
    return set;
  }

  // Queues the keys of a script such as "5{right}{esc}"; {shot FILE} writes a PNG.
  void Keys(const std::string& script) {
    const hosts::KeyScript parsed = hosts::ParseKeyScript(script);
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    for (const hosts::ScriptStep& step : parsed.steps) {
      if (step.kind == hosts::ScriptStep::Shot) {
        const std::string file = step.file;
        host.AddAction([file](platform::ShownScreen& s) { hosts::WritePng(file, s.Picture()); });
      } else {
        host.AddKey(step.code);
      }
    }
  }

  graphics::WorldCanvas Canvas() { return {machine.painter, view, layout}; }
  int Pixel(int x, int y) { return machine.screen.Picture().At(x, y); }
  // Number of pixels of `colour` in the rows top..bottom and columns left..right.
  int Count(int colour, int top, int bottom, int left = 0, int right = graphics::ScreenMaxX) {
    const platform::Page& page = machine.screen.Picture();
    int n = 0;
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) n += page.At(x, y) == colour;
    return n;
  }
  // Rightmost column holding `colour` in the rows top..bottom, or -1.
  int RightEdge(int colour, int top, int bottom) {
    const platform::Page& page = machine.screen.Picture();
    for (int x = graphics::ScreenMaxX; x >= 0; --x)
      for (int y = top; y <= bottom; ++y)
        if (page.At(x, y) == colour) return x;
    return -1;
  }
};

}  // namespace editor
