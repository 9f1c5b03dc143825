/*
 * Checks the two formula-drawing calls by counting pixels of one colour in a range of rows and
 * columns. The rig first draws grey lines as markers. A test then places the pen, makes one call,
 * and reads from the grey counts what was erased and from the coloured counts where the text
 * landed.
 */
#include "editor/formula_display.h"

#include <gtest/gtest.h>

#include "editor/editor_rig.h"
#include "editor/template_display.h"
#include "graphics/graphics_mode.h"

namespace editor {
namespace {

struct FormulaRig : EditorRig {
  FormulaRig() {
    graphics::EnterGraphicsMode(machine);
    OpenEditorScreen(machine, view, layout, 13, true);
    // Grey lines on rows 0, 42, 43 and 80.
    machine.painter.SetColour(7);
    for (const int y : {0, 42, 43, 80}) machine.painter.Line(0, y, graphics::ScreenMaxX, y);
    machine.painter.SetColour(13);
  }
};

TEST(DrawFormulaLine, ClearsTheBandAndDrawsInTheFunctionsColour) {
  struct Case {
    int function, colour;
  };
  for (const Case& c : {Case{0, 14}, Case{1, 9}, Case{2, 12}}) {
    FormulaRig rig;
    rig.machine.painter.MoveTo(40, 28);
    DrawFormulaLine(rig.machine, rig.view, rig.layout, c.function, rig.set);
    EXPECT_EQ(rig.Count(7, 0, 0), 0);
    EXPECT_EQ(rig.Count(7, 42, 42), 0);
    // All 640 pixels of row 43 survive, so the cleared band ends exactly at row 42.
    EXPECT_EQ(rig.Count(7, 43, 43), 640);
    EXPECT_GT(rig.Count(c.colour, 18, 38, 40, 200), 0) << c.function;
    // No colour left of x = 40 means the text starts at the pen.
    EXPECT_EQ(rig.Count(c.colour, 18, 38, 0, 39), 0) << c.function;
    EXPECT_EQ(rig.machine.painter.Colour(), 13);
  }
}

TEST(DrawXFormula, DrawsInLightRedAndClearsNothing) {
  FormulaRig rig;
  rig.machine.painter.MoveTo(400, 70);
  DrawXFormula(rig.machine, rig.view, rig.layout, rig.set);
  EXPECT_EQ(rig.Count(7, 80, 80), 640);
  EXPECT_EQ(rig.Count(7, 43, 43), 640);
  EXPECT_GT(rig.Count(12, 60, 80, 400, 639), 0);
  EXPECT_EQ(rig.Count(12, 0, 349, 0, 399), 0);
  EXPECT_EQ(rig.machine.painter.Colour(), 13);
}

}  // namespace
}  // namespace editor
