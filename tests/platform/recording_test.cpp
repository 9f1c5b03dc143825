/*
 * Checks that a page's recording, its list of lines and rectangles over a background, stands for
 * the same picture as the page's pixels. The fixture draws through a painter and a console that
 * share one display, then reads the recording from the page being drawn. Replay turns that
 * recording into a second page and DifferentPixels compares the two. Other tests look at the list
 * itself: what is dropped, merged or cut, and what happens when the budget runs out.
 */
#include "platform/recording.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/console.h"
#include "platform/display.h"
#include "platform/font.h"
#include "platform/painter.h"
#include "platform/rounding.h"

namespace platform {
namespace {

// Draws a recording again with the raster rules: rectangles filled, lines through the painter
// with their ends rounded, inside their clip. For drawing that stays on the page this gives
// back the pixels the recording was made from.
Page Replay(const Recording& recording) {
  // A display and painter of its own keep the replay apart from the page under test.
  Display display;
  Painter painter(display);
  painter.ResetState();
  Page& page = display.PageAt(0);
  page.Fill(recording.Background());
  // A recording that started again holds a whole picture, one colour index a pixel, row after row.
  // It must go down before the primitives, which were drawn on top of it.
  if (!recording.Base().empty()) {
    for (int y = 0; y < ScreenHeight; ++y) {
      for (int x = 0; x < ScreenWidth; ++x) page.Row(y)[x] = recording.Base()[y * ScreenWidth + x];
    }
  }
  for (const Primitive& p : recording.Primitives()) {
    if (p.kind == Primitive::Kind::Rectangle) {
      // Both corners belong to the rectangle, so one with x1 equal to x2 is one pixel wide.
      for (int y = static_cast<int>(p.y1); y <= static_cast<int>(p.y2); ++y) {
        for (int x = static_cast<int>(p.x1); x <= static_cast<int>(p.x2); ++x) {
          page.Row(y)[x] = p.colour;
        }
      }
      continue;
    }
    // Recorded ends are screen positions but Line takes positions relative to the viewport, so the
    // clip's corner is subtracted: with a clip from 10, a recorded x of 60 is passed as 50 and
    // lands on 60 again.
    painter.SetViewport({p.clipLeft, p.clipTop, p.clipRight, p.clipBottom}, Clipping::On);
    painter.SetColour(ColourOfIndex(p.colour));
    painter.SetLineThickness(p.thickness);
    painter.Line(RoundToInt(p.x1) - p.clipLeft, RoundToInt(p.y1) - p.clipTop,
                 RoundToInt(p.x2) - p.clipLeft, RoundToInt(p.y2) - p.clipTop);
  }
  return page;
}

// Counts the positions whose colour index differs. The loop runs to the size of the first page, so
// both must have the same size.
int DifferentPixels(const Page& a, const Page& b) {
  int count = 0;
  for (std::size_t i = 0; i < a.Pixels().size(); ++i) count += a.Pixels()[i] != b.Pixels()[i];
  return count;
}

struct RecordingTest : ::testing::Test {
  Display display;
  Painter painter{display};
  Console console{display};
  void SetUp() override {
    painter.ResetState();
    display.SetGraphicsMode(true);
  }
  // Asks the painter for its page at each call, so it follows SetDrawPage.
  Page& Drawn() { return display.PageAt(painter.DrawPage()); }
};

// One drawing for the replay test, which resets the painter, the page and the console before each,
// so a scene may leave its own colours, font or viewport behind.
struct Scene {
  const char* name;
  std::function<void(Painter&, Console&, Page&)> draw;
};

const Scene Scenes[] = {
    {"lines of both thicknesses in every direction",
     [](Painter& p, Console&, Page&) {
       // Sixteen directions, 22.5 degrees apart, with odd ones thick: i = 4 goes straight down to
       // (320, 325), as y grows downwards. The colours run from 1 to 15 and so stay off index 0.
       for (int i = 0; i < 16; ++i) {
         p.SetColour(ColourOfIndex(1 + i % 15));
         p.SetLineThickness(i % 2 ? 3 : 1);
         const double a = i * 3.14159265 / 8;
         p.Line(320, 175, 320 + RoundToInt(150 * std::cos(a)), 175 + RoundToInt(150 * std::sin(a)));
       }
       p.Line(10, 10, 10, 10);
     }},
    {"lines clipped to a viewport",
     [](Painter& p, Console&, Page&) {
       p.SetViewport({100, 50, 300, 200}, Clipping::On);
       p.SetColour(Colour::Yellow);
       for (int x = 0; x < 200; x += 7) p.Line(x, 0, 200 - x, 150);
       p.SetViewport({0, 0, ScreenWidth - 1, ScreenHeight - 1}, Clipping::On);
     }},
    {"bitmap and stroke text",
     [](Painter& p, Console&, Page&) {
       p.SetColour(Colour::White);
       p.TextAt(5, 5, "Bitmap text 0123 \x01\x02\xdb");
       p.SetFont(FontFace::Small);
       p.SetColour(Colour::LightGreen);
       p.TextAt(20, 60, "Stroke text y = sin(x)");
       p.SetFont(FontFace::Serif);
       p.SetCharSize(2, 3, 2, 3);
       p.SetTextAlign(HorizontalAlign::Centre, VerticalAlign::Centre);
       p.TextAt(320, 200, "Plotwell");
     }},
    {"a flood fill inside a frame",
     [](Painter& p, Console&, Page&) {
       p.SetColour(Colour::Red);
       // The three sides share their corners and so close the triangle; through a gap the fill
       // would run out over the page.
       p.Line(50, 50, 300, 60);
       p.Line(300, 60, 200, 250);
       p.Line(200, 250, 50, 50);
       p.SetFill(FillPattern::Solid, Colour::LightBlue);
       p.FloodFill(200, 100, Colour::Red);
     }},
    {"console text over graphics",
     [](Painter& p, Console& c, Page&) {
       p.SetColour(Colour::Green);
       p.Line(0, 0, 639, 349);
       c.SetTextColour(Colour::Yellow);
       c.SetBackground(Colour::Blue);
       c.GoTo(3, 4);
       c.Write("Console text written over a plot");
     }},
    {"a cleared viewport and drawing after it",
     [](Painter& p, Console&, Page&) {
       p.SetColour(Colour::LightRed);
       for (int y = 0; y < 350; y += 5) p.Line(0, y, 639, 349 - y);
       // The clear covers only the middle of the lines. They must stay recorded for their parts
       // outside it, with the cleared area painted over them and the white line after that.
       p.SetViewport({100, 100, 400, 300}, Clipping::On);
       p.SetBackground(Colour::Cyan);
       p.ClearViewport();
       p.SetColour(Colour::White);
       p.Line(0, 0, 300, 200);
     }},
    {"single pixels and a line over them",
     [](Painter& p, Console&, Page&) {
       for (int x = 0; x < 300; ++x) p.PutPixel(x, 30, Colour::Magenta);
       p.PutPixel(400, 40, Colour::Brown);
       p.SetColour(Colour::LightMagenta);
       p.Line(0, 25, 639, 35);
     }},
};

TEST_F(RecordingTest, ReplayingTheRecordingGivesBackThePixelsOfEveryKindOfDrawing) {
  for (const Scene& scene : Scenes) {
    SCOPED_TRACE(scene.name);
    painter.ResetState();
    painter.ClearPage();
    console.Reset();
    scene.draw(painter, console, Drawn());
    // Without this, a scene that drew nothing would pass, as an empty recording and an empty page
    // agree.
    EXPECT_FALSE(Drawn().Recorded().Primitives().empty());
    EXPECT_EQ(DifferentPixels(Replay(Drawn().Recorded()), Drawn()), 0);
  }
}

TEST_F(RecordingTest, ClearingThePageLeavesOnlyItsBackground) {
  painter.Line(0, 0, 100, 100);
  painter.SetBackground(Colour::Brown);
  painter.ClearPage();
  // The recording keeps colour indexes: Brown is 6 and Green, further down, is 2.
  EXPECT_EQ(Drawn().Recorded().Background(), 6);
  EXPECT_TRUE(Drawn().Recorded().Primitives().empty());
  // A viewport clear of the whole screen is a clear of the page too.
  painter.Line(0, 0, 100, 100);
  painter.SetBackground(Colour::Green);
  painter.ClearViewport();
  EXPECT_EQ(Drawn().Recorded().Background(), 2);
  EXPECT_TRUE(Drawn().Recorded().Primitives().empty());
}

TEST_F(RecordingTest, AViewportClearDropsWhatLiesWhollyUnderIt) {
  painter.SetViewport({100, 100, 300, 200}, Clipping::On);
  // Line i runs on the screen from (100, 100 + i) to (300, 200 - i), so with i up to 49 none
  // leaves the viewport.
  for (int i = 0; i < 50; ++i) painter.Line(0, i, 200, 100 - i);  // all inside the viewport
  painter.SetViewport({0, 0, ScreenWidth - 1, ScreenHeight - 1}, Clipping::On);
  painter.Line(0, 0, 639, 0);  // outside it
  painter.SetViewport({100, 100, 300, 200}, Clipping::On);
  painter.ClearViewport();
  const auto& primitives = Drawn().Recorded().Primitives();
  // The 50 lines go and the one on row 0 stays, followed by the rectangle of the clear itself,
  // which is needed because the viewport is only part of the page.
  ASSERT_EQ(primitives.size(), 2u);
  EXPECT_EQ(primitives[0].kind, Primitive::Kind::Line);
  EXPECT_EQ(primitives[1].kind, Primitive::Kind::Rectangle);
}

TEST_F(RecordingTest, WhatIsDrawnOverExactlyOrWipedOutLeavesNoTrace) {
  // Text drawn again in another colour: only the second drawing remains.
  painter.SetFont(FontFace::Small);
  painter.SetColour(Colour::Yellow);
  painter.TextAt(20, 50, "F(x) = sin(x)");
  // The number of strokes depends on the font, so it is measured here and not written as a
  // constant.
  const std::size_t strokes = Drawn().Recorded().Primitives().size();
  painter.SetColour(Colour::White);
  painter.TextAt(20, 50, "F(x) = sin(x)");
  EXPECT_EQ(Drawn().Recorded().Primitives().size(), strokes);
  for (const Primitive& p : Drawn().Recorded().Primitives()) EXPECT_EQ(p.colour, 15);

  // A row of short segments wiped out by one line in the background colour.
  painter.SetColour(Colour::LightRed);
  // These are 200 segments, the last from 597 to 600, all on the stretch that the line from 0 to
  // 639 covers. That black line stays recorded itself, hence strokes + 1.
  for (int x = 0; x < 600; x += 3) painter.Line(x, 300, x + 3, 300);
  painter.SetColour(Colour::Black);
  painter.Line(0, 300, 639, 300);
  EXPECT_EQ(Drawn().Recorded().Primitives().size(), strokes + 1);
  EXPECT_EQ(DifferentPixels(Replay(Drawn().Recorded()), Drawn()), 0);
}

TEST_F(RecordingTest, EachPageKeepsItsOwnRecordingAcrossFlips) {
  painter.SetColour(Colour::Blue);
  painter.Line(0, 0, 10, 0);
  painter.SetDrawPage(1);
  painter.SetColour(Colour::Green);
  painter.Line(0, 0, 0, 10);
  painter.Line(5, 0, 5, 10);
  // Changing the page on show must neither clear a recording nor mix the two.
  painter.SetShowPage(1);
  painter.SetShowPage(0);
  ASSERT_EQ(display.PageAt(0).Recorded().Primitives().size(), 1u);
  EXPECT_EQ(display.PageAt(0).Recorded().Primitives()[0].colour, 1);
  ASSERT_EQ(display.PageAt(1).Recorded().Primitives().size(), 2u);
  EXPECT_EQ(display.PageAt(1).Recorded().Primitives()[0].colour, 2);
}

TEST_F(RecordingTest, LinesAreRecordedWithTheirThicknessColourClipAndUnroundedStrokes) {
  painter.SetViewport({10, 20, 200, 100}, Clipping::On);
  painter.SetColour(Colour::LightBlue);
  painter.SetLineThickness(3);
  painter.Line(0, 0, 50, 30);
  // This reference points into the recording's list, so it is read in full before ClearPage
  // empties that list.
  const Primitive& line = Drawn().Recorded().Primitives().back();
  EXPECT_EQ(line.kind, Primitive::Kind::Line);
  EXPECT_EQ(line.thickness, 3);
  EXPECT_EQ(line.colour, 9);
  // Ends are recorded as screen positions: the viewport's corner (10, 20) plus (50, 30) gives (60,
  // 50).
  EXPECT_EQ(line.x1, 10);
  EXPECT_EQ(line.y1, 20);
  EXPECT_EQ(line.x2, 60);
  EXPECT_EQ(line.y2, 50);
  EXPECT_EQ(line.clipLeft, 10);
  EXPECT_EQ(line.clipBottom, 100);

  painter.ClearPage();
  painter.SetFont(FontFace::Small);
  painter.TextAt(20, 50, "O");
  int fractional = 0;
  for (const Primitive& p : Drawn().Recorded().Primitives()) {
    EXPECT_EQ(p.kind, Primitive::Kind::Line);
    fractional += p.x1 != std::round(p.x1) || p.y1 != std::round(p.y1);
  }
  EXPECT_GT(fractional, 0) << "stroke ends are kept as drawn, not rounded";
}

TEST_F(RecordingTest, FarAwayLinesAreCutToNearTheirClip) {
  painter.SetColour(Colour::Cyan);
  // Each end fits in a 32-bit int but the distance between them, 4000000000, does not, so the
  // cutting must not rely on plain int differences.
  painter.Line(-2000000000, 175, 2000000000, 175);
  painter.Line(320, -2000000000, 321, 2000000000);
  for (const Primitive& p : Drawn().Recorded().Primitives()) {
    // An end may lie up to three pixels outside the edge pixels, so -3 on the left and ScreenWidth
    // - 1 + 3 on the right.
    for (const float v : {p.x1, p.x2}) EXPECT_TRUE(v >= -3 && v <= ScreenWidth + 2) << v;
    for (const float v : {p.y1, p.y2}) EXPECT_TRUE(v >= -3 && v <= ScreenHeight + 2) << v;
  }
  ASSERT_EQ(Drawn().Recorded().Primitives().size(), 2u);
  // A line that misses its clip altogether draws and records nothing.
  painter.Line(-100, -100, -50, -10);
  EXPECT_EQ(Drawn().Recorded().Primitives().size(), 2u);
}

TEST_F(RecordingTest, RunsOfPixelsAndFillSpansBecomeFewRectangles) {
  // Neighbouring pixels of one colour must join as they come: 640 calls leave one rectangle.
  for (int x = 0; x < 640; ++x) painter.PutPixel(x, 100, Colour::LightGrey);
  EXPECT_EQ(Drawn().Recorded().Primitives().size(), 1u);
  painter.ClearPage();
  painter.SetColour(Colour::Red);
  painter.Line(100, 100, 200, 100);
  painter.Line(200, 100, 200, 200);
  painter.Line(200, 200, 100, 200);
  painter.Line(100, 200, 100, 100);
  painter.SetFill(FillPattern::Solid, Colour::Magenta);
  painter.FloodFill(150, 150, Colour::Red);
  EXPECT_EQ(Drawn().Recorded().Primitives().size(), 5u) << "four sides and one filled square";
}

TEST(TextScreenRecording, IsCellBackgroundsAndMergedGlyphPixels) {
  Display display;
  Console console(display);
  console.SetBackground(Colour::Blue);
  console.SetTextColour(Colour::White);
  console.Clear();
  // The last column and the last row are left blank, which keeps the text short of where a line
  // would wrap or the screen would scroll.
  for (int row = 0; row < ConsoleRows - 1; ++row) {
    console.WriteLine(std::string(ConsoleColumns - 1, static_cast<char>('A' + row % 26)));
  }
  Page page;
  console.RenderText(page);
  EXPECT_EQ(DifferentPixels(Replay(page.Recorded()), page), 0);
  // One background a row, and a handful of rectangles a glyph.
  EXPECT_LT(page.Recorded().Primitives().size(), 25u + 2000u * 12u);
}

TEST_F(RecordingTest, ARecordingPastItsBudgetStartsAgainFromThePixelsAndStaysSmall) {
  // Dense, never-merging drawing: single pixels of changing colour and short lines.
  for (int i = 0; i < 3 * static_cast<int>(Recording::Budget); ++i) {
    painter.PutPixel(i % ScreenWidth, (i / ScreenWidth) % ScreenHeight, ColourOfIndex(1 + i % 15));
    painter.SetColour(ColourOfIndex(i % 16));
    painter.Line(i % 600, i % 300, i % 600 + 3, i % 300 + 40);
  }
  const Recording& recording = Drawn().Recorded();
  // The stored picture is the sign that the recording started again. The replay below puts it down
  // first and draws the later primitives over it.
  EXPECT_FALSE(recording.Base().empty());
  EXPECT_LE(recording.Primitives().size(), Recording::Budget);
  // This is 2500000 bytes for one page, half of the total for two.
  EXPECT_LE(recording.Bytes(), 5u * 1000 * 1000 / 2) << "both pages stay under 5 MB";
  EXPECT_EQ(DifferentPixels(Replay(recording), Drawn()), 0);
}

}  // namespace
}  // namespace platform
