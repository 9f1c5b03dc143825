#include "plot/plot_words.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "document/file_list.h"
#include "document/real48.h"
#include "graphics/view_mapping.h"
#include "hosts/headless_host.h"
#include "hosts/key_script.h"
#include "platform/machine.h"
#include "plot/calibration.h"
#include "plot/parameter_editor.h"
#include "plot/parameter_editor_internal.h"
#include "support/temp_folder.h"
#include "support/test_machine.h"

namespace plot {
namespace {

using document::ToReal48;

// A screen of this folder on a headless machine with the standard set: the keys of `script`,
// then what the screen says at the next wait (description and keys); `after` ends the screen.
struct WordsRig : testsupport::TestMachine {
  testsupport::CurrentTempDirectory dir;  // the calibration writes its file
  document::FunctionSet set;
  graphics::ViewMapping view;
  std::string description;
  std::string keys;

  WordsRig() {
    document::BuildStandardSet(set);
    view = testsupport::StandardView();
  }
  void Run(const std::string& script, const std::string& after,
           const std::function<void()>& screen) {
    Keys(script);
    host.AddAction([this](platform::ShownScreen& s) {
      description = s.Said().Description();
      keys = s.Said().Keys();
    });
    Keys(after);
    screen();
  }
  void Keys(const std::string& script) { testsupport::Type(host, script); }
};

TEST(PlotWords, APlotSaysItsCommandLegendsAndRanges) {
  struct Case {
    Curves curves;
    char coordinates;
    const char* said;
  };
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
    plot.XMin = -8;
    plot.XMax = 8;
    plot.YMin = -5;
    plot.YMax = 6.5;
    plot.PointCount = 80;
    plot.FociDistance = 2;
    plot.Coordinates = document::CoordinateSystemNamed(c.coordinates);
    rig.Run("", "{enter}", [&] { PlotCommand(rig.machine, rig.view, c.curves, rig.set); });
    EXPECT_EQ(rig.description, c.said);
    EXPECT_EQ(rig.keys, PlotKeys);
  }
}

TEST(PlotWords, APlotThatCannotBeDrawnSaysWhy) {
  WordsRig rig;
  rig.set.Plot.PointCount = 0;
  rig.Run("", "{enter}", [&] { PlotCommand(rig.machine, rig.view, Curves::FAndG, rig.set); });
  EXPECT_EQ(rig.description,
            "Plot F(x) and G(x)\nCannot plot: the number of points is not positive. Change it "
            "with Select plot parameters.\n");
}

TEST(PlotWords, TheParameterEditorSaysTheLineSelectedAndItsPrompt) {
  struct Case {
    const char* keys;
    const char* said;  // after the two lines of instructions
  };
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
    WordsRig rig;
    rig.set.Plot.XMin = -8;
    rig.set.Plot.YMin = -5;
    rig.set.Plot.PointCount = 80;
    rig.Run(c.keys, "{esc}", [&] { EditPlotParameters(rig.machine, rig.set); });
    EXPECT_EQ(rig.description,
              std::string("First, select a parameter by using the arrow keys.\nNext, enter a "
                          "value for that parameter:\n") +
                  c.said)
        << c.keys;
    EXPECT_EQ(rig.keys, ParameterEditorKeys);
  }
}

TEST(PlotWords, TheCalibrationSaysItsPageThenOneSentence) {
  WordsRig rig;
  rig.Run("", "{enter}{enter}", [&] { CalibrateScreen(rig.machine, rig.view); });
  EXPECT_EQ(rig.description.substr(0, 19), "SCREEN CALIBRATION\n") << rig.description;
  EXPECT_NE(rig.description.find("\nTo continue, press the enter key.\n"), std::string::npos);
  EXPECT_EQ(rig.keys, "Enter: continue\n");
  WordsRig adjusting;
  adjusting.Run("{enter}{left}", "{enter}",
                [&] { CalibrateScreen(adjusting.machine, adjusting.view); });
  EXPECT_EQ(adjusting.description, CalibrationDescription);
  EXPECT_EQ(adjusting.keys, CalibrationKeys);
}

}  // namespace
}  // namespace plot
