/*
 * Runs the plot, parameter editor and calibration commands with scripted keys and compares the
 * words each screen offers beside its picture: a description, a read-out and a list of keys. A rig
 * supplies the machine, function set and view that a command works on. Keys are queued before the
 * command starts, because it consumes them while it runs and returns only after the closing ones.
 * The words are captured while the command is still waiting, so each expected text belongs to one
 * particular point in the key sequence.
 */
#include "plot/plot_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/file_list.h"
#include "document/real48.h"
#include "graphics/view_mapping.h"
#include "plot/calibration.h"
#include "plot/parameter_editor.h"
#include "plot/parameter_editor_internal.h"
#include "support/temp_folder.h"
#include "support/test_machine.h"

namespace plot {
namespace {

using document::ToReal48;

// A screen of this folder on a headless machine with the standard set and the standard view.
struct WordsRig : testsupport::TestMachine {
  testsupport::CurrentTempDirectory dir;  // the calibration writes its file
  document::FunctionSet set;
  graphics::ViewMapping view;

  WordsRig() {
    document::BuildStandardSet(set);
    view = testsupport::StandardView();
  }
};

TEST(PlotWords, APlotSaysItsCommandLegendsAndRanges) {
  struct Case {
    Curves curves;
    char coordinates;
    const char* said;
  };
  // The radius in the polar text is the larger magnitude of the two function value limits: for -5
  // and 6.5 it is 6.5. The distance between foci is set in every case but said only for elliptical
  // coordinates. With all three curves the title names H alone, while the legends still list F and
  // G.
  const Case cases[] = {
      {Curves::F, 'R',
       "Plot F(x)\nF(x) = x\nX(x) = x\nrectangular coordinates; x from -8 to 8, function values "
       "from -5 to 6.5, 80 points\n"},
      {Curves::FGAndH, 'P',
       "Plot H(x)\nF(x) = x\nG(x) = (x + 2) (3x + 4) (5x)\nH(x) = F(x) + G(x)\nX(x) = x\n"
       "polar coordinates, radius up to 6.5; x from -8 to 8, function values from -5 to 6.5, 80 "
       "points\n"},
      {Curves::G, 'E',
       "Plot G(x)\nG(x) = (x + 2) (3x + 4) (5x)\nX(x) = x\nelliptical coordinates, distance "
       "between foci 2; x from -8 to 8, function values from -5 to 6.5, 80 points\n"},
  };
  for (const Case& c : cases) {
    WordsRig rig;
    document::PlotParameters& plot = rig.set.Plot;
    // These limits have exact binary forms, so the ranges read back without rounding digits.
    plot.XMin = -8;
    plot.XMax = 8;
    plot.YMin = -5;
    plot.YMax = 6.5;
    plot.PointCount = 80;
    plot.FociDistance = 2;
    plot.Coordinates = document::CoordinateSystemNamed(c.coordinates);
    const testsupport::Words said = rig.WordsAfter(
        "", "{enter}", [&] { PlotCommand(rig.machine, rig.view, c.curves, rig.set); });
    EXPECT_EQ(said.description, c.said);
    EXPECT_EQ(said.keys, PlotKeys);
  }
}

// The page says the description, then the read-out, and announces the lines that changed.
TEST(PlotWords, AMoveAlongTheTracedCurveChangesOnlyTheReadout) {
  WordsRig rig;
  struct Said {
    std::string description;
    std::string readout;
  };
  // Strings are copied at each stop, since the comparison happens after the command has returned.
  std::vector<Said> said;
  const auto keep = [&said](platform::ShownScreen& s) {
    said.push_back({s.Said().Description(), s.Said().Readout()});
  };
  // Order matters here: each snapshot is queued behind the key whose effect it records. The first
  // arrow key starts the trace, the second moves along it, and the last two keys let the command
  // return.
  rig.Type("{right}");
  rig.host.AddAction(keep);
  rig.Type("{right}");
  rig.host.AddAction(keep);
  rig.Type("{esc}{enter}");
  PlotCommand(rig.machine, rig.view, Curves::F, rig.set);
  // Stops the test before the indexing below if a snapshot is absent.
  ASSERT_EQ(said.size(), 2u);
  EXPECT_TRUE(said[0].description.ends_with("Tracing F\n")) << said[0].description;
  EXPECT_EQ(said[1].description, said[0].description);
  EXPECT_NE(said[1].readout, said[0].readout);
  EXPECT_TRUE(said[1].readout.starts_with("F  x = ")) << said[1].readout;
}

TEST(PlotWords, APlotThatCannotBeDrawnSaysWhy) {
  WordsRig rig;
  // With zero points the title is still said, but the reason replaces the legends and ranges.
  rig.set.Plot.PointCount = 0;
  const testsupport::Words said = rig.WordsAfter(
      "", "{enter}", [&] { PlotCommand(rig.machine, rig.view, Curves::FAndG, rig.set); });
  EXPECT_EQ(said.description,
            "Plot F(x) and G(x)\nCannot plot: the number of points is not positive. Change it "
            "with Select plot parameters.\n");
}

TEST(PlotWords, TheParameterEditorSaysTheLineSelectedAndItsPrompt) {
  struct Case {
    const char* keys;
    const char* said;  // after the two lines of instructions
  };
  // In the third case 5 is not above 10, so the down arrow stays on that line, the value remains
  // 80 and the prompt adds "Try again." In the second, 3 is accepted and the selection moves on.
  const Case cases[] = {
      {"", "selected: Minimum X value: -8\nEnter a number > -1000000 and < 1000000.\n"},
      {"{down}3{down}",
       "selected: Minimum function value: -5\nEnter a number > -1000000 and < 1000000.\n"},
      {"{down}{down}{down}{down}5{down}",
       "selected: Number of points to plot: 80\nEnter a number > 10 and < 1000. Try again.\n"},
      {"{down}{down}{down}{down}{down}E{enter}",
       "selected: Elliptical E, polar P, or rectangular R: E\nEnter a letter: E, P or R.\n"},
      {"{up}{down}{down}{down}{down}{down}{down}{down}{down}",
       "selected: Return to the main menu.\nPress the enter key.\n"},
  };
  for (const Case& c : cases) {
    // A new rig per case keeps values typed in one case out of the next.
    WordsRig rig;
    rig.set.Plot.XMin = -8;
    rig.set.Plot.YMin = -5;
    rig.set.Plot.PointCount = 80;
    const testsupport::Words said =
        rig.WordsAfter(c.keys, "{esc}", [&] { EditPlotParameters(rig.machine, rig.set); });
    EXPECT_EQ(said.description,
              std::string("First, select a parameter by using the arrow keys.\nNext, enter a "
                          "value for that parameter:\n") +
                  c.said)
        << c.keys;
    EXPECT_EQ(said.keys, ParameterEditorKeys);
  }
}

TEST(PlotWords, TheCalibrationSaysItsPageThenOneSentence) {
  WordsRig rig;
  const testsupport::Words said =
      rig.WordsAfter("", "{enter}{enter}", [&] { CalibrateScreen(rig.machine, rig.view); });
  // The heading is 18 characters plus its line break, hence 19.
  EXPECT_EQ(said.description.substr(0, 19), "SCREEN CALIBRATION\n") << said.description;
  EXPECT_NE(said.description.find("\nTo continue, press the enter key.\n"), std::string::npos);
  EXPECT_EQ(said.keys, "Enter: continue\n");
  // Here the first Enter passes the opening page and the left arrow makes an adjustment, after
  // which the fixed description replaces the page text.
  WordsRig adjusting;
  const testsupport::Words adjustingSaid = adjusting.WordsAfter(
      "{enter}{left}", "{enter}", [&] { CalibrateScreen(adjusting.machine, adjusting.view); });
  EXPECT_EQ(adjustingSaid.description, CalibrationDescription);
  EXPECT_EQ(adjustingSaid.keys, CalibrationKeys);
}

}  // namespace
}  // namespace plot
