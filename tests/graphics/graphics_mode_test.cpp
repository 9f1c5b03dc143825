/*
 * Checks entering, clearing and leaving graphics mode, and how a text style reaches the painter. A
 * failed start must end the program with a message on the text console, and leaving must put the
 * console back to its usual colours. The style tests go from DefaultTextStyle, which fills a
 * layout, to ApplyTextStyle, which passes it to the painter.
 */
#include "graphics/graphics_mode.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/program_exit.h"
#include "support/test_machine.h"

namespace graphics {
namespace {

using testsupport::CountOf;
using testsupport::GraphicsMachine;

TEST(EnterGraphicsMode, EndsTheProgramWithStatusOneWhenTheDisplayCannotOpen) {
  testsupport::TestMachine rig;
  rig.host.displayFailure = "no display adapter found";
  platform::Machine& machine = rig.machine;
  int status = 0;
  // The end of the program arrives as an exception carrying the status, so the console can still
  // be read afterwards. Without the exception status stays 0 and the test fails.
  try {
    EnterGraphicsMode(machine);
  } catch (const platform::ProgramExit& exit) {
    status = exit.status;
  }
  EXPECT_EQ(status, 1);
  EXPECT_EQ(rig.Line(1), "Graphics Error:");
  EXPECT_EQ(rig.Line(2), "no display adapter found");
  EXPECT_EQ(rig.Line(3), "Program aborted...");
  EXPECT_FALSE(machine.display.GraphicsMode());
}

TEST(GraphicsMode, ClearsInBlackDrawsInYellowAndLeavesForTheTextConsole) {
  GraphicsMachine screen;
  platform::Machine& machine = screen.machine;
  EXPECT_TRUE(machine.display.GraphicsMode());
  EXPECT_EQ(machine.painter.DrawingColour(), platform::Colour::Yellow);

  // A background other than black shows that clearing does not simply use the current one.
  machine.painter.SetBackground(platform::Colour::Cyan);
  machine.painter.Line(0, 0, 639, 349);
  ClearGraphicsPage(machine.painter);
  EXPECT_EQ(CountOf(screen.Page(), testsupport::AnyInk), 0);
  // Clearing leaves the drawing colour as it was.
  EXPECT_EQ(machine.painter.DrawingColour(), platform::Colour::Yellow);

  // Both colours are moved off light grey on black, so the checks at the end can tell that leaving
  // resets them.
  machine.console.SetTextColour(platform::Colour::Yellow);
  machine.console.SetBackground(platform::Colour::Blue);
  machine.painter.Line(0, 0, 639, 349);
  LeaveGraphicsMode(machine);
  EXPECT_FALSE(machine.display.GraphicsMode());
  EXPECT_EQ(CountOf(screen.Page(), testsupport::AnyInk), 0);
  EXPECT_EQ(machine.console.TextColour(), platform::Colour::LightGrey);
  EXPECT_EQ(machine.console.Background(), platform::Colour::Black);
}

TEST(DefaultTextStyle, IsCentredYellowFontZeroAtScaleOnePointFour) {
  ScreenLayout layout;
  // Starts from another font, so the test sees the default being written.
  layout.Font = platform::FontFace::Small;
  DefaultTextStyle(layout);
  EXPECT_EQ(layout.HorizontalJustify, platform::HorizontalAlign::Centre);
  EXPECT_EQ(layout.VerticalJustify, platform::VerticalAlign::Centre);
  EXPECT_EQ(layout.TextScale, 1.4);
  EXPECT_EQ(layout.TextColour, platform::Colour::Yellow);
  EXPECT_EQ(layout.Font, platform::FontFace::Bitmap8x8);
}

TEST(ApplyTextStyle, SizesTheTextBySeventeenthsOfTheAreaHeight) {
  const ViewMapping view = testsupport::StandardView();  // AreaHeight 15.3
  struct Case {
    double scale;
    int mult;  // of 17
  };
  // The size is the scale times the area height, rounded: 1.0 x 15.3 gives 15, and 1.5 x 15.3 =
  // 22.95 gives 23, where cutting off would give 22.
  for (const Case c : {Case{1.0, 15}, Case{1.5, 23}}) {
    ScreenLayout layout;
    // The defaults must come before the changes below, because they overwrite the same fields.
    DefaultTextStyle(layout);
    layout.Font = platform::FontFace::Small;
    layout.TextColour = platform::Colour::LightCyan;
    layout.HorizontalJustify = platform::HorizontalAlign::Right;
    layout.TextScale = c.scale;
    GraphicsMachine applied;
    ApplyTextStyle(applied.machine.painter, view, layout);
    applied.machine.painter.TextAt(300, 100, "Sample 42");

    // A second machine gets the same text through direct painter calls, and the two pages must
    // match pixel for pixel.
    GraphicsMachine direct;
    platform::Painter& painter = direct.machine.painter;
    painter.SetColour(platform::Colour::LightCyan);
    painter.SetFont(platform::FontFace::Small);
    painter.SetCharSize(c.mult, 17, c.mult, 17);
    painter.SetTextAlign(platform::HorizontalAlign::Right, platform::VerticalAlign::Centre);
    painter.TextAt(300, 100, "Sample 42");
    EXPECT_EQ(applied.Page().Pixels(), direct.Page().Pixels()) << c.scale;
    // Two blank pages would match as well, so some ink is required.
    EXPECT_GT(CountOf(applied.Page(), platform::Colour::LightCyan), 0);
  }
}

}  // namespace
}  // namespace graphics
