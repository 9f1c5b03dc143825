// The trace through the whole program: an arrow on a finished plot starts it, {readout FILE}
// writes its band's lines, zoomed ranges are saved to the current file once when the plot is
// left, and the screen shows the cursor and the band under the frame.
#include <gtest/gtest.h>

#include <string>

#include "document/file_list.h"
#include "document/function_set_io.h"
#include "document/real48.h"
#include "e2e/replay_support.h"
#include "graphics/format_number.h"
#include "hosts/png_writer_internal.h"
#include "support/pixel_box.h"
#include "support/status_text.h"

namespace {

using e2e::ReplayDir;

// The band's rows: under the lowest row of every plot's frame and labels.
constexpr int BandTop = 318;

document::FunctionSet StandardSet() {
  document::FunctionSet set;
  document::BuildStandardSet(set);
  return set;
}

void WriteSet(const ReplayDir& dir, const document::FunctionSet& set) {
  const document::FunctionSetImage image = document::EncodeFunctionSet(set);
  dir.WriteBytes("DEFAULT.TPW", {image.begin(), image.end()});
}

document::FunctionSet ReadSet(const ReplayDir& dir) {
  const std::vector<std::uint8_t> bytes = dir.ReadBytes("DEFAULT.TPW");
  document::FunctionSet set;
  EXPECT_EQ(bytes.size(), document::FunctionSetBytes);
  if (bytes.size() == document::FunctionSetBytes) {
    set = document::DecodeFunctionSet(
        std::span<const std::uint8_t, document::FunctionSetBytes>(bytes.data(), bytes.size()));
  }
  return set;
}

TEST(TraceRun, ReadoutWritesTheBandsLinesAndNothingWhenNoneIsShown) {
  ReplayDir dir;
  WriteSet(dir, StandardSet());
  ASSERT_EQ(dir.Run("{readout menu.txt}L{readout plot.txt}{right}{readout trace.txt}g2{enter}"
                    "{readout two.txt}{esc}{readout left.txt}{enter}q"),
            0)
      << dir.LastErrors();
  EXPECT_EQ(dir.ReadText("menu.txt"), "");
  EXPECT_EQ(dir.ReadText("plot.txt"), "");
  EXPECT_EQ(dir.ReadText("left.txt"), "");
  const std::string keys = "Z zero M min X max I meet S slope A area G go T table + - R zoom Esc";
  EXPECT_EQ(dir.ReadText("two.txt"), "F  x = 2  F(x) = 2\n" + keys + "\n");
  EXPECT_EQ(dir.ReadText("trace.txt").substr(0, 6), "F  x =");
}

TEST(TraceRun, ZoomedRangesAreSavedOnceWhenThePlotIsLeftAndTheEditorShowsThem) {
  ReplayDir dir;
  document::FunctionSet set = StandardSet();
  WriteSet(dir, set);
  // A trace without zoom leaves the file alone.
  ASSERT_EQ(dir.Run("L{right}{right}z{esc}{enter}q"), 0) << dir.LastErrors();
  EXPECT_EQ(ReadSet(dir), set);
  // Zoomed in about the cursor at x = 2 (F = x): both ranges halve about the point (2, 2).
  ASSERT_EQ(dir.Run("L{right}g2{enter}+{enter}q"), 0) << dir.LastErrors();
  const document::PlotParameters& p = set.Plot;
  const auto half = [](double bound) { return document::ToReal48(2 + (bound - 2) / 2); };
  set.Plot.XMin = half(p.XMin);
  set.Plot.XMax = half(p.XMax);
  set.Plot.YMin = half(p.YMin);
  set.Plot.YMax = half(p.YMax);
  EXPECT_EQ(ReadSet(dir), set);
  ASSERT_EQ(dir.Run("K{text k.txt}{esc}q"), 0) << dir.LastErrors();
  const std::vector<std::string> rows = dir.ReadRows("k.txt");
  ASSERT_GE(rows.size(), 7u);
  EXPECT_NE(rows[6].find("Maximum X value"), std::string::npos);
  EXPECT_NE(rows[6].find(" " + graphics::FormatNumber(set.Plot.XMax)), std::string::npos)
      << rows[6];
}

// The plot, the trace started with an arrow and the plot again after Escape.
void ExpectCursorAndBand(ReplayDir& dir) {
  ASSERT_EQ(dir.Run("N{shot plot.png}{right}{shot trace.png}{esc}{shot back.png}{enter}q"), 0)
      << dir.LastErrors();
  platform::Page plot;
  platform::Page trace;
  platform::Page back;
  ASSERT_EQ(testsupport::ReasonOf(hosts::ReadPng((dir / "plot.png").string(), plot)), "");
  ASSERT_EQ(testsupport::ReasonOf(hosts::ReadPng((dir / "trace.png").string(), trace)), "");
  ASSERT_EQ(testsupport::ReasonOf(hosts::ReadPng((dir / "back.png").string(), back)), "");
  int whiteOnPlot = 0;
  int whiteOnTrace = 0;
  int bandInk = 0;
  int bandYellow = 0;
  for (int y = 0; y < platform::ScreenHeight; ++y) {
    for (int x = 0; x < platform::ScreenWidth; ++x) {
      whiteOnPlot += testsupport::PixelColour(plot, x, y) == platform::Colour::White;
      whiteOnTrace += testsupport::PixelColour(trace, x, y) == platform::Colour::White;
      if (y >= BandTop) {
        bandInk += plot.At(x, y) != 0;
        bandYellow += testsupport::PixelColour(trace, x, y) == platform::Colour::Yellow;
      }
    }
  }
  EXPECT_EQ(whiteOnPlot, 0);
  EXPECT_GT(whiteOnTrace, 8);
  EXPECT_EQ(bandInk, 0) << "the plot reaches into the band's rows";
  EXPECT_GT(bandYellow, 100);
  EXPECT_EQ(back.Pixels(), plot.Pixels());
}

TEST(TraceRun, TheScreenShowsTheCursorOnTheCurveAndTheBandUnderTheFrame) {
  for (const char coordinates : {'R', 'P', 'E'}) {
    SCOPED_TRACE(coordinates);
    ReplayDir dir;
    document::FunctionSet set = StandardSet();
    set.Plot.Coordinates = document::CoordinateSystemNamed(coordinates);
    WriteSet(dir, set);
    ExpectCursorAndBand(dir);
  }
}

}  // namespace
