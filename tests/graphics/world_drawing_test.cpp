/*
 * Checks the drawing calls that take world coordinates by looking at the pixels they leave on a
 * page. Each call gets a painter, a view and a layout, and a fresh GraphicsMachine is used for
 * each picture so that no ink carries over. Expected positions come from the view's own mapping.
 * Where a picture is hard to describe in numbers, the test draws it a second way and compares the
 * whole pages. The box and count probes look at one colour at a time, so shapes that must be told
 * apart are drawn in different colours.
 */
#include "graphics/world_drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "graphics/graphics_mode.h"
#include "platform/rounding.h"
#include "support/test_machine.h"

namespace graphics {
namespace {

using platform::Colour;
using testsupport::Around;
using testsupport::BoxOf;
using testsupport::CountOf;
using testsupport::GraphicsMachine;

using testsupport::StandardView;

// Maps one axis alone and ignores the view's Rotation. It therefore gives the drawn position only
// for an unturned view, or for calls that leave the turn out, as WorldFill does.
int PixelX(const ViewMapping& view, double x) {
  return platform::RoundToInt(ToPixel(x, 'x', view));
}
int PixelY(const ViewMapping& view, double y) {
  return platform::RoundToInt(ToPixel(y, 'y', view));
}

TEST(WorldLine, DrawsAVerticalWorldLineAsOnePixelColumnWhereTheEndsWouldRoundApart) {
  const ViewMapping view = StandardView();
  // Given a vertical through the centre, whose ends the turn places on both sides of 319.5.
  const double top = WorldToPixel({0, 1.4}, view).x;
  const double bottom = WorldToPixel({0, -1.4}, view).x;
  // Makes sure that the case is a real one: 319.5 lies exactly between two columns, so a tiny
  // error either way rounds to 319 or 320. If both ends rounded alike, a line drawn from
  // separately rounded ends would pass too.
  ASSERT_NE(platform::RoundToInt(top), platform::RoundToInt(bottom));

  GraphicsMachine screen;
  WorldLine({screen.machine.painter, view, {}}, 0, -1.4, 0, 1.4);

  const testsupport::Box box = BoxOf(screen.Page(), platform::Colour::Yellow);
  EXPECT_EQ(box.Width(), 1);
  EXPECT_EQ(box.top, PixelY(view, 1.4));
  EXPECT_EQ(box.bottom, PixelY(view, -1.4));
}

TEST(WorldLineInside, DrawsASegmentWholeOnlyWhenBothEndsAreInside) {
  const ViewMapping view = StandardView();
  struct Case {
    const char* name;
    double x1, y1, x2, y2;
    bool drawn;
  };
  // The window is 2.1667 by 1.5 to each side of the origin. The end at 2.1667001 is out by
  // 0.0000001, within the millionth of the x span (about 0.0000043) that InsideWindow allows. A
  // segment with an end outside is dropped and not clipped, even when it crosses the whole window.
  const Case cases[] = {
      {"both inside", -2, -1, 1.5, 1.2, true},
      {"end at the corner", -2.1667, -1.5, 0, 0, true},
      {"end within the tolerance", 2.1667001, 1.5, 0, 0, true},
      {"one end clearly outside", -1, 0, 3, 1, false},
      {"first end outside above", 0, 1.6, 0, 0, false},
      {"both outside across the window", -3, 0, 3, 0, false},
  };
  for (const Case& c : cases) {
    GraphicsMachine inside;
    WorldLineInside({inside.machine.painter, view, {}}, c.x1, c.y1, c.x2, c.y2);
    GraphicsMachine plain;
    WorldLine({plain.machine.painter, view, {}}, c.x1, c.y1, c.x2, c.y2);
    // A drawn segment must match WorldLine pixel for pixel, so the inside test may not shift or
    // shorten it.
    if (c.drawn) {
      EXPECT_EQ(inside.Page().Pixels(), plain.Page().Pixels()) << c.name;
    } else {
      EXPECT_EQ(CountOf(inside.Page(), testsupport::AnyInk), 0) << c.name;
    }
  }
}

TEST(WorldRectangle, DrawsTheClosedBorderAndKeepsColourAndThickness) {
  const ViewMapping view = StandardView();
  GraphicsMachine screen;
  WorldRectangle({screen.machine.painter, view, {}}, -1, -1, 1, 1, Colour::LightBlue, 3);

  // With 130.354 pixels per unit, the sides fall at 319.5 - 130.354, rounded to 189, and at 450.
  // The top and bottom are at 70 and 279.
  const int left = PixelX(view, -1), right = PixelX(view, 1);
  const int top = PixelY(view, 1), bottom = PixelY(view, -1);
  const testsupport::Box box = BoxOf(screen.Page(), platform::Colour::LightBlue);
  EXPECT_EQ(box.left, left - 1);  // three pixels wide: one on each side of the 1-pixel line
  EXPECT_EQ(box.right, right + 1);
  EXPECT_EQ(box.top, top - 1);
  EXPECT_EQ(box.bottom, bottom + 1);
  // The box alone would not notice a missing side, because the neighbouring sides still reach its
  // corners. The middle of each side is therefore probed for a full 3 by 3 block of ink, and the
  // middle of the rectangle for none.
  const int mx = (left + right) / 2, my = (top + bottom) / 2;
  for (const auto& [x, y] : {std::pair{mx, top}, {mx, bottom}, {left, my}, {right, my}}) {
    EXPECT_EQ(CountOf(screen.Page(), platform::Colour::LightBlue, Around(x, y, 1)), 9)
        << x << ", " << y;
  }
  EXPECT_EQ(screen.Page().At(mx, my), 0);
  EXPECT_EQ(screen.machine.painter.DrawingColour(), platform::Colour::LightBlue);
}

TEST(WorldArc, DrawsA36ChordCircleThatClosesAroundItsCentre) {
  const ViewMapping view = StandardView();
  GraphicsMachine screen;
  WorldArc({screen.machine.painter, view, {}},
           {.Radius = 1, .Segments = 36, .LineColour = Colour::Blue});

  // A fill from the centre stays inside: the polygon has no gap.
  WorldFill({screen.machine.painter, view, {}}, 0, 0, Colour::Blue, Colour::Green);
  const testsupport::Box ring = BoxOf(screen.Page(), platform::Colour::Blue);
  const testsupport::Box filled = BoxOf(screen.Page(), platform::Colour::Green);
  // The fill must have started, or the comparisons below would say nothing. A gap in the ring
  // would let green out, and its box would then reach past the blue one.
  ASSERT_TRUE(filled.found);
  EXPECT_GT(filled.left, ring.left);
  EXPECT_LT(filled.right, ring.right);
  EXPECT_GT(filled.top, ring.top);
  EXPECT_LT(filled.bottom, ring.bottom);
  // Radius 1 is ScaleX pixels across and -ScaleY pixels up.
  EXPECT_NEAR(ring.Width(), 2 * view.ScaleX, 2);
  // ScaleY is negative, hence the minus sign. The 36 chords are 10 degrees each, so corners fall
  // on 0, 90, 180 and 270 degrees and the polygon reaches the full radius on both axes.
  EXPECT_NEAR(ring.Height(), -2 * view.ScaleY, 2);
}

TEST(WorldArc, FlattensByTheTiltAndTurnsAboutItsCentre) {
  const ViewMapping view = StandardView();
  struct Case {
    const char* name;
    double tilt, turn;
    double width, height;  // in pixels
  };
  const double across = 2 * view.ScaleX, up = -2 * view.ScaleY;
  // The height shrinks by the sine of the tilt, and sin 30 is 0.5. The turn is applied in world
  // units before scaling, so after 90 degrees the short axis is half of the width in x pixels,
  // about 130, and not half of the height, about 105.
  const Case cases[] = {
      {"tilt 30", 30, 0, across, up / 2},
      {"tilt 30 turned 90", 30, 90, across / 2, up},
  };
  for (const Case& c : cases) {
    GraphicsMachine screen;
    WorldArc({screen.machine.painter, view, {}},
             {.Radius = 1, .Tilt = c.tilt, .Turn = c.turn, .LineColour = Colour::Magenta});
    const testsupport::Box box = BoxOf(screen.Page(), platform::Colour::Magenta);
    EXPECT_NEAR(box.Width(), c.width, 3) << c.name;
    EXPECT_NEAR(box.Height(), c.height, 3) << c.name;
  }
}

TEST(WorldArc, DrawsNothingForACentreOutsideOrAnEmptyRange) {
  const ViewMapping view = StandardView();
  struct Case {
    const char* name;
    double cx, from, to;
    int segments;
  };
  // The centre alone decides: at 2.5 it is past the edge 2.1667, although the circle reaches back
  // to 1.5. A range from 200 to 100 counts as empty and does not wrap through 360.
  const Case cases[] = {
      {"centre outside, circle crossing the window", 2.5, 0, 360, 36},
      {"from after to", 0, 200, 100, 36},
      {"no segments", 0, 0, 360, 0},
  };
  for (const Case& c : cases) {
    GraphicsMachine screen;
    WorldArc({screen.machine.painter, view, {}}, {.Centre = {c.cx, 0},
                                                  .Radius = 1,
                                                  .From = c.from,
                                                  .To = c.to,
                                                  .Segments = c.segments,
                                                  .LineColour = Colour::Blue});
    EXPECT_EQ(CountOf(screen.Page(), testsupport::AnyInk), 0) << c.name;
  }
}

TEST(WorldFill, FillsFromTheUnturnedPointAndNothingOutsideTheWindow) {
  ViewMapping view = StandardView();
  view.Rotation = 180;
  RecomputeView(view);
  GraphicsMachine screen;
  platform::Painter& painter = screen.machine.painter;
  painter.SetColour(platform::Colour::White);
  // The boxes are drawn with the painter in pixels, so the turn of 180 does not move them.
  const int x = PixelX(view, 1), y = PixelY(view, 0);
  for (int cx : {x, PixelX(view, -1)}) {  // a box at the point and one where the turn takes it
    painter.Line(cx - 5, y - 5, cx + 5, y - 5);
    painter.Line(cx + 5, y - 5, cx + 5, y + 5);
    painter.Line(cx + 5, y + 5, cx - 5, y + 5);
    painter.Line(cx - 5, y + 5, cx - 5, y - 5);
  }
  WorldFill({screen.machine.painter, view, {}}, 1, 0, Colour::White, Colour::Red);
  // Each box is 11 pixels wide with its border, which leaves 9 by 9 inside. The count shows that
  // just one box was filled, and the next check that it is the one at the unturned point.
  EXPECT_EQ(CountOf(screen.Page(), platform::Colour::Red), 9 * 9);
  EXPECT_EQ(screen.Page().At(x, y), 4);

  GraphicsMachine outside;
  WorldFill({outside.machine.painter, view, {}}, 2.5, 0, Colour::White, Colour::Red);
  EXPECT_EQ(CountOf(outside.Page(), testsupport::AnyInk), 0);
}

// The page after drawing `text` with the painter itself at a pixel, font 2 at mult/div.
platform::Page DirectText(int x, int y, int mult, int div, const std::string& text) {
  GraphicsMachine screen;
  platform::Painter& painter = screen.machine.painter;
  // Colour, font and alignment must agree with what WorldText draws for the layout in the test,
  // because whole pages are compared.
  painter.SetColour(platform::Colour::Yellow);
  painter.SetFont(platform::FontFace::Small);
  painter.SetCharSize(mult, div, mult, div);
  painter.SetTextAlign(platform::HorizontalAlign::Right, platform::VerticalAlign::Top);
  painter.TextAt(x, y, text);
  // The page is returned by value, since the machine it belongs to ends with this function.
  return screen.Page();
}

TEST(WorldText, WritesAtTenthsOfTheNaturalSizeWhateverTheView) {
  ViewMapping view = StandardView();
  view.AreaHeight = 40;  // the view's size must not matter here
  RecomputeView(view);
  ScreenLayout layout;
  DefaultTextStyle(layout);
  layout.Font = platform::FontFace::Small;
  layout.HorizontalJustify = platform::HorizontalAlign::Right;
  layout.VerticalJustify = platform::VerticalAlign::Top;
  // The position is taken after RecomputeView, because the changed area does move and scale
  // points; only the text size must stay the same.
  const PixelPoint p = WorldToPixel({0.5, 0.5}, view);
  const int x = platform::RoundToInt(p.x), y = platform::RoundToInt(p.y);

  struct Case {
    double scale;
    int mult;
  };
  // The size is rounded to whole tenths: 0.76 gives 7.6 and so 8, where cutting off would give 7.
  for (const Case c : {Case{1.0, 10}, Case{1.4, 14}, Case{0.76, 8}}) {
    layout.TextScale = c.scale;
    GraphicsMachine screen;
    WorldText({screen.machine.painter, view, layout}, 0.5, 0.5, "Yx 12");
    EXPECT_EQ(screen.Page().Pixels(), DirectText(x, y, c.mult, 10, "Yx 12").Pixels()) << c.scale;
  }
}

TEST(WorldText, CutsTextToFortyCharacters) {
  const ViewMapping view = StandardView();
  ScreenLayout layout;
  DefaultTextStyle(layout);
  layout.Font = platform::FontFace::Small;
  layout.HorizontalJustify = platform::HorizontalAlign::Left;
  const std::string forty(40, 'W');
  GraphicsMachine longer;
  // Left alignment starts both texts at the same pixel, so any difference can only come from
  // letters after the fortieth.
  WorldText({longer.machine.painter, view, layout}, -2, 0, forty + "WWW");
  GraphicsMachine exact;
  WorldText({exact.machine.painter, view, layout}, -2, 0, forty);
  EXPECT_EQ(longer.Page().Pixels(), exact.Page().Pixels());
}

}  // namespace
}  // namespace graphics
