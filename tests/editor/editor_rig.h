// The editor tests' rig: the test machine of tests/support with the standard view and
// function set, and pixel counts on the screen shown.
#pragma once

#include "document/file_list.h"
#include "document/function_set.h"
#include "editor/slot_table.h"
#include "graphics/world_canvas.h"
#include "platform/colour.h"
#include "support/test_machine.h"

namespace editor {

// Slot `slot` of form `form` (1 to 5) of F.
inline SlotRef SlotOf(int form, int slot) {
  return {document::Function::F, document::FormNumber(form), slot};
}

struct EditorRig : testsupport::TestMachine {
  graphics::ViewMapping view = testsupport::StandardView();
  graphics::ScreenLayout layout{};
  document::FunctionSet set = StandardSet();

  static document::FunctionSet StandardSet() {
    document::FunctionSet set;
    document::BuildStandardSet(set);
    return set;
  }

  // Keys in the replay tool's notation, such as "5{right}{esc}".
  void Keys(const std::string& script) { Type(script); }

  graphics::WorldCanvas Canvas() { return {machine.painter, view, layout}; }
  platform::Colour Pixel(int x, int y) { return testsupport::PixelColour(Shown(), x, y); }
  // Number of pixels of `colour` in the rows top..bottom and columns left..right.
  int Count(platform::Colour colour, int top, int bottom, int left = 0,
            int right = graphics::ScreenMaxX) {
    return testsupport::CountOf(Shown(), colour, {left, top, right, bottom});
  }
  // Rightmost column holding `colour` in the rows top..bottom, or -1.
  int RightEdge(platform::Colour colour, int top, int bottom) {
    const testsupport::Box box =
        testsupport::BoxOf(Shown(), colour, {0, top, graphics::ScreenMaxX, bottom});
    return box.found ? box.right : -1;
  }
};

}  // namespace editor
