/*
 * Checks how formula lines are drawn on a graphics page by counting pixels of a given colour
 * inside rectangles. The rig clears page 1, sets the formula style and lays grey marker lines, so
 * a missing line shows which rows a call wiped. DrawFormulaLine clears a band before writing,
 * DrawXFormula only writes, and ClearBand is tested alone for its extent and for the painter state
 * it leaves behind.
 */
#include "graphics/formula_display.h"

#include <gtest/gtest.h>

#include "document/file_list.h"
#include "graphics/graphics_mode.h"
#include "support/test_machine.h"

namespace graphics {
namespace {

using platform::Colour;
using testsupport::CountOf;

struct FormulaRig : testsupport::GraphicsMachine {
  ViewMapping view = testsupport::StandardView();
  ScreenLayout layout{};
  document::FunctionSet set;

  FormulaRig() {
    document::BuildStandardSet(set);
    machine.painter.SetDrawPage(1);
    ClearGraphicsPage(machine.painter);
    machine.painter.SetShowPage(1);
    UseFormulaStyle(machine.painter, view, layout, Colour::LightMagenta);
    // Grey lines on rows 0, 42, 43 and 80.
    machine.painter.SetColour(Colour::LightGrey);
    // Rows 0 and 42 are the edges of the band for a formula at y = 28 and row 43 lies just below
    // it. Rows 43 and 80 would both fall in the band of a formula at y = 70.
    for (const int y : {0, 42, 43, 80}) machine.painter.Line(0, y, ScreenMaxX, y);
    // Magenta differs from the function colours, so the tests can see whether a draw call puts the
    // old colour back.
    machine.painter.SetColour(Colour::LightMagenta);
  }
  WorldCanvas Canvas() { return {machine.painter, view, layout}; }
  // The bounds are inclusive: the same top and bottom counts one row, 640 pixels when it is full.
  int Count(Colour colour, int top, int bottom, int left = 0, int right = ScreenMaxX) {
    return CountOf(Page(), colour, {left, top, right, bottom});
  }
};

TEST(DrawFormulaLine, ClearsTheBandAndDrawsInTheFunctionsColour) {
  using document::Function;
  struct Case {
    Function function;
    Colour colour;
  };
  for (const Case& c : {Case{Function::F, Colour::Yellow}, Case{Function::G, Colour::LightBlue},
                        Case{Function::X, Colour::LightRed}}) {
    // A fresh rig per case, because drawing wipes the marker lines.
    FormulaRig rig;
    rig.machine.painter.MoveTo(40, 28);
    DrawFormulaLine(rig.Canvas(), c.function, rig.set);
    EXPECT_EQ(rig.Count(Colour::LightGrey, 0, 0), 0);
    EXPECT_EQ(rig.Count(Colour::LightGrey, 42, 42), 0);
    EXPECT_EQ(rig.Count(Colour::LightGrey, 43, 43), 640);
    EXPECT_GT(rig.Count(c.colour, 18, 38, 40, 200), 0) << document::Index(c.function);
    // No ink left of x = 40 means the text starts at the pen position set beforehand, even though
    // the band is cleared from the left edge.
    EXPECT_EQ(rig.Count(c.colour, 18, 38, 0, 39), 0) << document::Index(c.function);
    EXPECT_EQ(rig.machine.painter.DrawingColour(), Colour::LightMagenta);
  }
}

TEST(DrawXFormula, DrawsInLightRedAndClearsNothing) {
  FormulaRig rig;
  rig.machine.painter.MoveTo(400, 70);
  DrawXFormula(rig.Canvas(), rig.set);
  EXPECT_EQ(rig.Count(Colour::LightGrey, 80, 80), 640);
  EXPECT_EQ(rig.Count(Colour::LightGrey, 43, 43), 640);
  EXPECT_GT(rig.Count(Colour::LightRed, 60, 80, 400, 639), 0);
  EXPECT_EQ(rig.Count(Colour::LightRed, 0, 349, 0, 399), 0);
  EXPECT_EQ(rig.machine.painter.DrawingColour(), Colour::LightMagenta);
}

TEST(ClearBand, ClearsFortyThreeFullWidthRowsAroundTheLine) {
  FormulaRig rig;
  for (int y = 80; y <= 130; ++y) rig.machine.painter.Line(0, y, ScreenMaxX, y);
  // A small clipping viewport is set first, to show that the clearing reaches the full screen
  // width regardless.
  rig.machine.painter.SetViewport({10, 10, 100, 100}, platform::Clipping::On);
  ClearBand(rig.machine.painter, 112);
  // For y = 112 the band runs from 112 - 28 = 84 to 112 + 14 = 126, which is 43 rows.
  EXPECT_EQ(rig.Count(Colour::LightMagenta, 84, 126), 0);
  EXPECT_EQ(rig.Count(Colour::LightMagenta, 83, 83), 640);
  EXPECT_EQ(rig.Count(Colour::LightMagenta, 127, 127), 640);
  // The pen ends at the origin, so a caller that needs its old position must save it before the
  // call.
  EXPECT_EQ(rig.machine.painter.Position().x, 0);
  EXPECT_EQ(rig.machine.painter.Position().y, 0);
  rig.machine.painter.PutPixel(639, 349,
                               platform::Colour::Cyan);  // the viewport is the whole screen again
  EXPECT_EQ(rig.Page().At(639, 349), 3);
}

}  // namespace
}  // namespace graphics
