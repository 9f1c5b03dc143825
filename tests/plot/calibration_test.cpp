/*
 * Checks the screen calibration from its explanation page to the saved file. CalibrateScreen shows
 * the page, starts from fixed factors, lets the arrow keys reshape a blue figure and writes the
 * view to PWCAL.DAT; AdjustCalibration is also run alone to measure its steps. The tests queue
 * keys and screen-reading actions on a test host before the call, and the command then works
 * through that queue in order. What was drawn is judged by the boxes around pixels of one colour.
 */
#include "plot/calibration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "document/real48.h"
#include "graphics/screen_layout.h"
#include "platform/machine.h"
#include "plot/calibration_internal.h"
#include "support/faulty_file_system.h"
#include "support/pixel_box.h"
#include "support/temp_folder.h"
#include "support/test_machine.h"

namespace plot {
namespace {

using testsupport::CurrentTempDirectory;

using testsupport::Box;

using testsupport::BoxOf;
// A test machine with a temporary current directory, so that PWCAL.DAT is written and read there,
// and a view whose factors differ from the starting ones.
struct CalibrationRig : testsupport::TestMachine {
  CurrentTempDirectory dir;
  graphics::ViewMapping view;

  CalibrationRig() {
    // What an earlier calibration could have left: the command must not start from it.
    view.PixelsPerUnitX = 40;
    view.PixelsPerUnitY = -9;
    graphics::ResetView(view);
  }
  // Queues an action that notes the box of the blue figure when its turn comes among the typed
  // keys. The vector is held by reference, so it must outlive the run.
  void Capture(std::vector<Box>& boxes) {
    host.AddAction([&boxes](platform::ShownScreen& s) {
      boxes.push_back(BoxOf(s.Picture(), platform::Colour::Blue));
    });
  }
};

std::string Repeated(const std::string& keys, int times) {
  std::string script;
  for (int i = 0; i < times; ++i) script += keys;
  return script;
}

// The starting factors, about 25.56 and -20.53 pixels a unit, go through the six-byte real format
// so that they compare equal to the factors the command leaves in the view. The vertical one is
// negative because rows grow downwards.
const double StartX = document::ToReal48(639.0 / 25);
const double StartY = document::ToReal48(-349.0 / 17);

TEST(CalibrationLine, GivesThePageTextWithItsTrailingBlanks) {
  EXPECT_EQ(CalibrationLine(2), "                      SCREEN CALIBRATION");
  EXPECT_EQ(CalibrationLine(4), "Various computer screens have different height to width ratios.");
  EXPECT_EQ(CalibrationLine(6), "not be distorted, this screen calibration feature is provided. ");
  EXPECT_EQ(CalibrationLine(9), "repeated even though the computer is turned off between uses.  ");
  EXPECT_EQ(CalibrationLine(24), "                             To continue, press the enter key.");
  for (int n = 4; n <= 9; ++n) EXPECT_EQ(CalibrationLine(n).size(), 63u) << "line " << n;
  for (int n : {0, 1, 3, 10, 23, 25}) EXPECT_EQ(CalibrationLine(n), "") << "line " << n;
}

TEST(CalibrateScreen, ShowsTheExplanationPageInWhiteOnBlueUntilEnter) {
  CalibrationRig rig;
  std::string pageText;
  rig.host.AddAction([&pageText](platform::ShownScreen& s) { pageText = s.ConsoleText(); });
  rig.Type("{enter}{enter}");
  CalibrateScreen(rig.machine, rig.view);

  std::vector<std::string> rows;
  // Splits the text at its line ends. Each row must have one, the last included: a failed find
  // gives npos, and npos + 1 wraps to 0, which would start the walk again.
  for (std::size_t at = 0; at < pageText.size(); at = pageText.find('\n', at) + 1) {
    rows.push_back(pageText.substr(at, pageText.find('\n', at) - at));
  }
  ASSERT_EQ(rows.size(), 25u);
  // Row n is at index n - 1 and shows line n after a margin of 8 blanks. The second check makes
  // sure that only blanks follow it.
  for (int n = 1; n <= 24; ++n) {
    const std::string expected = "        " + std::string(CalibrationLine(n));
    EXPECT_EQ(rows[static_cast<std::size_t>(n - 1)].substr(0, expected.size()), expected);
    EXPECT_EQ(rows[static_cast<std::size_t>(n - 1)].find_first_not_of(' ', expected.size()),
              std::string::npos);
  }
}

TEST(CalibrateScreen, SavesTheUncalibratedFactorsOnEnterOrEscapeAtOnce) {
  // The first Enter leaves the explanation page. Then Enter and Escape both save, and a key with
  // no meaning of its own, such as x, changes nothing.
  for (const char* keys : {"{enter}{enter}", "{enter}{esc}", "{enter}x{enter}"}) {
    CalibrationRig rig;
    rig.Type(keys);
    CalibrateScreen(rig.machine, rig.view);

    graphics::ViewMapping expected;
    expected.PixelsPerUnitX = StartX;
    expected.PixelsPerUnitY = StartY;
    graphics::ResetView(expected);
    const auto image = graphics::EncodeViewMapping(expected);
    const std::vector<std::uint8_t> file = rig.dir.ReadBytes("PWCAL.DAT");
    EXPECT_EQ(file, std::vector<std::uint8_t>(image.begin(), image.end()));
    EXPECT_EQ(file.size(), 144u);
    const document::Real48Bytes x = document::EncodeReal48(639.0 / 25);
    const document::Real48Bytes y = document::EncodeReal48(-349.0 / 17);
    EXPECT_TRUE(std::equal(x.begin(), x.end(), file.begin()));
    // The file opens with the two factors, six bytes each, so the vertical one starts at byte 6.
    EXPECT_TRUE(std::equal(y.begin(), y.end(), file.begin() + 6));
    EXPECT_EQ(rig.view.PixelsPerUnitX, StartX);
    EXPECT_EQ(rig.view.PixelsPerUnitY, StartY);
    EXPECT_FALSE(rig.machine.display.GraphicsMode());
    EXPECT_EQ(rig.machine.painter.DrawPage(), 0);
  }
}

// A save that fails shows its report over the console's bottom two rows, where the prompt was:
// no pixel of the prompt is left beside the report.
TEST(CalibrateScreen, AFailedSaveShowsItsReportWithNothingOfThePromptLeft) {
  CurrentTempDirectory dir;
  platform::DiskFileSystem disk;
  testsupport::FaultyFileSystem faulty(disk);
  faulty.FailStep(1, platform::IoAccessDenied, testsupport::FileStep::Create);
  testsupport::TestMachine rig(faulty);
  testsupport::TestHost& host = rig.host;
  platform::Machine& machine = rig.machine;
  machine.files.EndStartUp();
  graphics::ViewMapping view;
  // Starts at -1 so that the test fails if the action below never runs; 0 is set only there.
  int promptPixels = -1;
  int reportPixels = 0;
  host.AddKey(platform::KeyEnter);  // leaves the explanation page
  host.AddKey(platform::KeyEnter);  // leaves the adjustment; the save fails
  // Its place in the queue, after the Enter that starts the save and before the one that answers
  // the report, makes it see the screen with the report on it.
  host.AddAction([&](platform::ShownScreen& s) {
    const platform::Page& page = s.Picture();
    promptPixels = 0;
    for (int y = graphics::ScreenMaxY - 42; y <= graphics::ScreenMaxY; ++y) {
      for (int x = 0; x < platform::ScreenWidth; ++x) {
        promptPixels += page.At(x, y) == platform::Index(platform::Colour::Yellow);
        reportPixels += page.At(x, y) == platform::Index(platform::Colour::Red);
      }
    }
  });
  host.AddKey(platform::KeyEnter);  // answers the report
  CalibrateScreen(machine, view);
  EXPECT_TRUE(faulty.FaultHappened());
  EXPECT_EQ(promptPixels, 0);
  EXPECT_GT(reportPixels, 0);
}

// A step is 5 percent of the factor on entry, not of the current one, so steps add up: three right
// and three left cancel exactly, where factors of 1.05 and 0.95 would leave about 0.9925. Twenty
// steps left bring the factor to 0, and 23 to -0.15 of its start.
TEST(AdjustCalibration, StepsEachFactorByFivePercentOfItsValueOnEntry) {
  const struct {
    std::string keys;
    double stepsX;
    double stepsY;
  } cases[] = {
      {"{enter}", 0, 0},
      {"{esc}", 0, 0},
      {"{right}{enter}", 1, 0},
      {"{left}{left}{enter}", -2, 0},
      {"{down}{enter}", 0, 1},  // the magnitude of the negative factor grows: taller
      {"{up}{up}{up}{enter}", 0, -3},
      {"{right}{right}{right}{left}{left}{left}{enter}", 0, 0},
      {"x{home} 5{enter}", 0, 0},  // other keys only redraw
      {Repeated("{left}", 20) + "{enter}", -20, 0},
      {Repeated("{left}", 23) + "{enter}", -23, 0},  // no bounds: the factor goes negative
  };
  for (const auto& c : cases) {
    CalibrationRig rig;
    rig.view.PixelsPerUnitX = StartX;
    rig.view.PixelsPerUnitY = StartY;
    graphics::ResetView(rig.view);
    // Taken before the keys, while the factor is surely not 0. ScaleX must keep this ratio to the
    // factor after each change.
    const double scalePerUnit = rig.view.ScaleX / rig.view.PixelsPerUnitX;
    rig.Type(c.keys);
    AdjustCalibration(rig.machine, rig.view);
    EXPECT_NEAR(rig.view.PixelsPerUnitX, StartX * (1 + 0.05 * c.stepsX), 1e-9) << c.keys;
    EXPECT_NEAR(rig.view.PixelsPerUnitY, StartY * (1 + 0.05 * c.stepsY), 1e-9) << c.keys;
    EXPECT_NEAR(rig.view.ScaleX, scalePerUnit * rig.view.PixelsPerUnitX, 1e-9) << c.keys;
  }
}

TEST(CalibrateScreen, ArrowKeysReshapeTheFigureAndKeepTheInstructions) {
  const struct {
    const char* arrow;
    int widthChange;  // sign of the change
    int heightChange;
  } cases[] = {{"{up}", 0, -1}, {"{down}", 0, 1}, {"{left}", -1, 0}, {"{right}", 1, 0}};
  for (const auto& c : cases) {
    CalibrationRig rig;
    std::vector<Box> figures;
    std::vector<Box> prompts;
    const auto capturePrompt = [&prompts](platform::ShownScreen& s) {
      prompts.push_back(BoxOf(s.Picture(), platform::Colour::Yellow));
    };
    // The order of the queue matters: the first Enter leaves the explanation page, one pair of
    // captures sees the figure as it starts, the arrow changes it, and the second pair sees the
    // result before Enter saves.
    rig.Type("{enter}");
    rig.Capture(figures);
    rig.host.AddAction(capturePrompt);
    rig.Type(c.arrow);
    rig.Capture(figures);
    rig.host.AddAction(capturePrompt);
    rig.Type("{enter}");
    CalibrateScreen(rig.machine, rig.view);
    ASSERT_EQ(figures.size(), 2u);
    const Box& before = figures[0];
    const Box& after = figures[1];

    // The uncalibrated circle of radius 1.2 in the middle of the screen, above the prompt.
    EXPECT_NEAR((before.left + before.right) / 2.0, 319.5, 1.0);
    EXPECT_NEAR((before.top + before.bottom) / 2.0, 174.5, 1.0);
    // The diameter of 2.4 units gives about 312.8 pixels across and 251.3 down, and the 3 added
    // leaves room for the thickness of the line. From the middle at 174.5 the figure ends near row
    // 302, above the limit of 307.
    EXPECT_NEAR(before.Width(), 2 * 1.2 * 130.354 + 3, 3);
    EXPECT_NEAR(before.Height(), 2 * 1.2 * 104.7 + 3, 3);
    EXPECT_LE(before.bottom, 307);

    // Only the direction of the change is compared, as the number of pixels in a step depends on
    // rounding.
    const auto sign = [](int v) { return (v > 0) - (v < 0); };
    EXPECT_EQ(sign(after.Width() - before.Width()), c.widthChange) << c.arrow;
    EXPECT_EQ(sign(after.Height() - before.Height()), c.heightChange) << c.arrow;

    // The two yellow lines of 48 characters from x = 132, at rows 321 and 335, stay.
    for (const Box& prompt : prompts) {
      EXPECT_EQ(prompt.left, 132);
      EXPECT_GE(prompt.top, 321);
      EXPECT_LE(prompt.bottom, 342);
      EXPECT_LE(prompt.right, 132 + 48 * 8 - 1);
      // The 48th character fills columns 508 to 515, so the rightmost yellow pixel must lie in
      // that cell.
      EXPECT_GE(prompt.right, 132 + 47 * 8);
    }
  }
}

TEST(CalibrateScreen, KeepsAStretchedFigureOffTheInstructions) {
  CalibrationRig rig;
  std::vector<Box> below;
  // Six steps make the figure 1.3 times as tall, about 327 pixels. From the middle at 174.5 it
  // would reach near row 338, in among the prompt's rows, so it has to be cut off at row 307.
  rig.Type("{enter}{down}{down}{down}{down}{down}{down}");
  rig.host.AddAction([&below](platform::ShownScreen& s) {
    below.push_back(BoxOf(s.Picture(), platform::Colour::Blue,
                          testsupport::Rows(308, platform::ScreenHeight - 1)));
  });
  rig.Type("{up}{enter}");
  CalibrateScreen(rig.machine, rig.view);
  ASSERT_EQ(below.size(), 1u);
  EXPECT_FALSE(below[0].found) << "figure pixels below row 307";
}

}  // namespace
}  // namespace plot
