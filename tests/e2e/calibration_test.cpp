// The calibration command through the whole program: "C" in the main menu, Enter on the
// explanation page, arrow keys on the figure, Enter or Escape to save and return to the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document/real48.h"
#include "e2e/replay_support.h"
#include "graphics/view_mapping.h"
#include "hosts/png_writer_internal.h"
#include "support/status_text.h"
#include "support/test_machine.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using e2e::ReplayDir;

// The calibration file of the uncalibrated 640 x 350 screen: 639 / 25 and 349 / -17 as Real48s
// with the standard mapping derived from them.
Bytes UncalibratedFile() {
  const auto image = graphics::EncodeViewMapping(testsupport::UncalibratedView());
  return {image.begin(), image.end()};
}

// A calibration an earlier run could have saved.
Bytes OtherCalibration() {
  graphics::ViewMapping view;
  view.PixelsPerUnitX = 30;
  view.PixelsPerUnitY = -25;
  graphics::ResetView(view);
  const auto image = graphics::EncodeViewMapping(view);
  return {image.begin(), image.end()};
}

struct Box {
  int left = platform::ScreenWidth, top = platform::ScreenHeight, right = -1, bottom = -1;
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};

Box FigureBox(const ReplayDir& dir, const std::string& shot) {
  platform::Page page;
  EXPECT_EQ(testsupport::ReasonOf(hosts::ReadPng((dir / shot).string(), page)), "");
  Box box;
  for (int y = 0; y < platform::ScreenHeight; ++y) {
    for (int x = 0; x < platform::ScreenWidth; ++x) {
      if (page.At(x, y) != 1) continue;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
             std::max(box.bottom, y)};
    }
  }
  return box;
}

TEST(CalibrationRun, EnterOrEscapeAtOnceSavesTheUncalibratedFactors) {
  for (const char* finish : {"{enter}", "{esc}"}) {
    ReplayDir dir;
    dir.WriteBytes("PWCAL.DAT", OtherCalibration());
    ASSERT_EQ(dir.Run(std::string("C{enter}") + finish + "{text menu.txt}q"), 0)
        << finish << dir.LastErrors();
    const Bytes file = dir.ReadBytes("PWCAL.DAT");
    EXPECT_EQ(file.size(), 144u);
    EXPECT_EQ(file, UncalibratedFile()) << finish;
    // Back in the main menu.
    EXPECT_NE(dir.ReadRows("menu.txt")[1].find("MAIN MENU"), std::string::npos) << finish;
  }
}

TEST(CalibrationRun, ThreeRightThenThreeLeftGiveBackTheStartingFactor) {
  ReplayDir dir;
  ASSERT_EQ(dir.Run("C{enter}{right}{right}{right}{left}{left}{left}{enter}q"), 0)
      << dir.LastErrors();
  const Bytes file = dir.ReadBytes("PWCAL.DAT");
  ASSERT_EQ(file.size(), 144u);
  const Bytes expected = UncalibratedFile();
  EXPECT_NEAR(document::DecodeReal48(file.data()), 639.0 / 25, 1e-9);
  EXPECT_EQ(Bytes(file.begin() + 6, file.begin() + 12),
            Bytes(expected.begin() + 6, expected.begin() + 12));
  EXPECT_EQ(Bytes(file.begin() + 12, file.begin() + 84),
            Bytes(expected.begin() + 12, expected.begin() + 84));
}

TEST(CalibrationRun, ArrowsSaveChangedFactorsThatTheNextStartReads) {
  ReplayDir dir;
  ASSERT_EQ(dir.Run("C{enter}{right}{right}{up}{enter}q"), 0) << dir.LastErrors();
  const Bytes file = dir.ReadBytes("PWCAL.DAT");
  ASSERT_EQ(file.size(), 144u);
  EXPECT_NEAR(document::DecodeReal48(file.data()), 639.0 / 25 * 1.10, 1e-9);
  EXPECT_NEAR(document::DecodeReal48(file.data() + 6), -349.0 / 17 * 0.95, 1e-9);
  // The next start reads the file; calibrating again starts from the uncalibrated values.
  ASSERT_EQ(dir.Run("C{enter}{enter}q"), 0) << dir.LastErrors();
  EXPECT_EQ(dir.ReadBytes("PWCAL.DAT"), UncalibratedFile());
}

TEST(CalibrationRun, UpMakesTheFigureLowerAndDownTaller) {
  ReplayDir dir;
  ASSERT_EQ(dir.Run("C{enter}{shot start.png}{up}{shot up.png}{down}{down}{shot down.png}"
                    "{enter}q"),
            0)
      << dir.LastErrors();
  const Box start = FigureBox(dir, "start.png");
  const Box up = FigureBox(dir, "up.png");
  const Box down = FigureBox(dir, "down.png");
  EXPECT_GT(start.Height(), 200);
  EXPECT_LT(up.Height(), start.Height());
  EXPECT_GT(down.Height(), start.Height());
  EXPECT_EQ(up.Width(), start.Width());
  EXPECT_EQ(down.Width(), start.Width());
}

}  // namespace
