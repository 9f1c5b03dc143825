// The plot commands through the whole program: "L", "M", "N" and "O" in the main menu plot the
// set read from DEFAULT.TPW; the line typed on the plot screen ends with Enter and the menu
// returns, where "q" quits.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "document/file_list.h"
#include "document/function_set_io.h"
#include "document/real48.h"
#include "e2e/replay_support.h"
#include "graphics/view_mapping.h"
#include "graphics/view_mapping_internal.h"
#include "hosts/png_writer_internal.h"
#include "platform/rounding.h"
#include "plot/plot_driver.h"
#include "plot/plot_driver_internal.h"
#include "support/pixel_box.h"
#include "support/status_text.h"

namespace {

using document::FunctionSet;
using e2e::ReplayDir;

struct PlotRun {
  ReplayDir dir;
  FunctionSet set;
  platform::Page shot;

  PlotRun() { document::BuildStandardSet(set); }

  // Writes the set to DEFAULT.TPW, runs the keys and reads back the shot "p.png" if taken.
  int Run(const std::string& keys) {
    const document::FunctionSetImage image = document::EncodeFunctionSet(set);
    dir.WriteBytes("DEFAULT.TPW", {image.begin(), image.end()});
    const int status = dir.Run(keys);
    if (dir.Exists("p.png")) {
      EXPECT_EQ(testsupport::ReasonOf(hosts::ReadPng((dir / "p.png").string(), shot)), "");
    }
    return status;
  }

  // The plot view of the set with the calibration the program read.
  graphics::ViewMapping View() const {
    const std::vector<std::uint8_t> bytes = dir.ReadBytes("PWCAL.DAT");
    graphics::ViewMapping view =
        graphics::DecodeViewMapping(std::span<const std::uint8_t, 144>(bytes.data(), 144));
    graphics::ResetView(view);
    const document::PlotParameters& p = set.Plot;
    plot::SetRectangularView(view, p.XMin, p.YMin, p.XMax, p.YMax);
    return view;
  }

  int Count(platform::Colour colour, platform::Rect area = {}) const {
    return testsupport::CountOf(shot, colour, area);
  }
};

TEST(PlotRun, LPlotsFThroughTheOriginWithItsLegendAndReturnsToTheMenu) {
  PlotRun run;
  ASSERT_EQ(run.Run("L{shot p.png}{enter}q"), 0) << run.dir.LastErrors();
  const graphics::ViewMapping view = run.View();
  const int ox = platform::RoundToInt(graphics::ToPixel(0, 'x', view));
  const int oy = platform::RoundToInt(graphics::ToPixel(0, 'y', view));
  EXPECT_GT(run.Count(platform::Colour::Yellow, {ox - 1, oy - 1, ox + 1, oy + 1}), 0);
  EXPECT_GT(run.Count(platform::Colour::Yellow, {40, 14, 399, 42}), 0);
  EXPECT_GT(run.Count(platform::Colour::LightRed), 0);
  EXPECT_EQ(run.Count(platform::Colour::LightBlue), 0);
}

TEST(PlotRun, NLabelsHWithItsCombination) {
  PlotRun run;
  run.set.Combination = document::Combination::FOfG;
  ASSERT_EQ(run.Run("N{shot p.png}{enter}q"), 0) << run.dir.LastErrors();
  EXPECT_GT(run.Count(platform::Colour::LightMagenta, {400, 14, 639, 42}), 0);
  EXPECT_GT(run.Count(platform::Colour::LightBlue, {40, 56, 399, 84}), 0);
  EXPECT_GT(run.Count(platform::Colour::LightRed, {400, 56, 639, 84}), 0);
}

TEST(PlotRun, AKeyDuringFOfOLeavesGUndrawnAndEnterDuringACurveReturnsAtOnce) {
  PlotRun keyed;
  ASSERT_EQ(keyed.Run("O{busy}x{shot p.png}{enter}q"), 0) << keyed.dir.LastErrors();
  EXPECT_GT(keyed.Count(platform::Colour::Yellow, {40, 14, 399, 42}), 0);
  EXPECT_EQ(keyed.Count(platform::Colour::LightBlue), 0);

  // The Enter that stops the curve also ends the line the plot waits for: "q" reaches the
  // menu, and no key is left over.
  PlotRun entered;
  EXPECT_EQ(entered.Run("N{busy}{enter}q"), 0) << entered.dir.LastErrors();
}

TEST(PlotRun, ASetThatCannotBePlottedShowsOneLineAndReturnsAfterEnter) {
  const std::function<void(document::PlotParameters&)> damages[] = {
      [](document::PlotParameters& p) { p.PointCount = 0; },
      [](document::PlotParameters& p) { p.PointCount = -3; },
      [](document::PlotParameters& p) { p.XMax = p.XMin; },
      [](document::PlotParameters& p) { p.YMax = p.YMin; },
      [](document::PlotParameters& p) {
        p.XMin = 1099511627776.0;
        p.XMax = 1099511627778.0;
        p.PointCount = 32767;
      },
  };
  for (const auto& damage : damages) {
    PlotRun run;
    damage(run.set.Plot);
    ASSERT_EQ(run.Run("L{shot p.png}{enter}q"), 0) << run.dir.LastErrors();
    const int red = run.Count(platform::Colour::LightRed);
    EXPECT_GT(red, 100);
    EXPECT_EQ(run.Count(platform::Colour::LightRed, {0, 165, 639, 185}), red);
    EXPECT_EQ(run.Count(platform::Colour::Yellow), 0);
  }
}

}  // namespace
