// The plot-parameter editor through the whole program: "K" in the main menu opens it on the
// set read from DEFAULT.TPW; leaving it saves the set there; "q" quits.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "document/file_list.h"
#include "document/function_set_io.h"
#include "document/real48.h"
#include "e2e/replay_support.h"

namespace {

using document::FunctionSet;
using document::PlotParameters;
using document::ToReal48;
using e2e::ReplayDir;

// Runs the plot-parameter editor on a prepared DEFAULT.TPW and reads back what it saved. Run
// encodes the standard set with the caller's changes, starts the program on it and decodes the
// file afterwards into `saved`; a screen dump, if asked for, lands in `dump` for ValueOnRow. The
// keys passed in must leave the editor themselves, since Run adds the q that the main menu takes
// as Quit.
struct EditorRun {
  ReplayDir dir;
  FunctionSet saved;
  std::vector<std::string> dump;  // the {text t.txt} rows, if the keys asked for one

  // Runs the keys on the standard set as changed by `prepare`.
  void Run(const std::function<void(PlotParameters&)>& prepare, const std::string& keys) {
    FunctionSet set;
    document::BuildStandardSet(set);
    prepare(set.Plot);
    const document::FunctionSetImage image = document::EncodeFunctionSet(set);
    dir.WriteBytes("DEFAULT.TPW", {image.begin(), image.end()});
    ASSERT_EQ(dir.Run("K" + keys + "q"), 0) << keys << "\n" << dir.LastErrors();
    const std::vector<std::uint8_t> bytes = dir.ReadBytes("DEFAULT.TPW");
    // The size is settled first, as the span below takes 3119 bytes from the vector without
    // checking.
    ASSERT_EQ(bytes.size(), document::FunctionSetBytes);
    saved = document::DecodeFunctionSet(std::span<const std::uint8_t, 3119>(bytes.data(), 3119));
    if (dir.Exists("t.txt")) dump = dir.ReadRows("t.txt");
  }
  // The value text from column 54 of a row of the dump, without trailing blanks.
  std::string ValueOnRow(int row) const {
    // Rows and columns count from 1 on the screen and from 0 here: column 54 is index 53.
    std::string value = dump.at(static_cast<std::size_t>(row - 1)).substr(53, 12);
    while (!value.empty() && value.back() == ' ') value.pop_back();
    return value;
  }
};

TEST(ParameterEditorRun, OpeningRoundsXMinToItsShownDecimalsAndSavesEveryTime) {
  EditorRun run;
  run.Run([](PlotParameters& p) { p.XMin = ToReal48(1.23456); }, "{esc}");
  FunctionSet expected;
  document::BuildStandardSet(expected);
  expected.Plot.XMin = ToReal48(1.235);
  // Comparing whole sets also shows that nothing but XMin changed.
  EXPECT_EQ(run.saved, expected);
}

TEST(ParameterEditorRun, SwitchingToEllipticalReplacesTheRangeAndRedrawsItsRows) {
  EditorRun run;
  run.Run(
      [](PlotParameters& p) {
        // Far from the elliptical range, so that bounds left alone would be noticed.
        p.YMin = -20;
        p.YMax = 30;
      },
      "{down}{down}{down}{down}{down}e{enter}{text t.txt}{esc}");
  EXPECT_EQ(run.saved.Plot.Coordinates, document::CoordinateSystem::Elliptical);
  EXPECT_EQ(run.saved.Plot.YMin, ToReal48(-1.59));
  EXPECT_EQ(run.saved.Plot.YMax, ToReal48(1.59));
  ASSERT_EQ(run.dump.size(), 25u);
  EXPECT_EQ(run.ValueOnRow(9), "-1.59");
  EXPECT_EQ(run.ValueOnRow(11), "1.59");
  EXPECT_EQ(run.ValueOnRow(15), "E");
  EXPECT_EQ(run.dump[20].substr(15, 26), "Enter a letter: E, P or R.");
}

TEST(ParameterEditorRun, LeavingPutsBothBoundsOfTheXRangeInOrder) {
  struct Case {
    double xmin, xmax, xminSaved, xmaxSaved;
  };
  // Equal bounds are parted by raising the maximum by 1; reversed ones are exchanged.
  const Case cases[] = {{3, 3, 3, 4}, {5, 2, 2, 5}};
  for (const Case& c : cases) {
    EditorRun run;
    run.Run(
        [&](PlotParameters& p) {
          p.XMin = c.xmin;
          p.XMax = c.xmax;
        },
        "{enter}");
    EXPECT_EQ(run.saved.Plot.XMin, c.xminSaved) << c.xmin << " " << c.xmax;
    EXPECT_EQ(run.saved.Plot.XMax, c.xmaxSaved) << c.xmin << " " << c.xmax;
  }
}

TEST(ParameterEditorRun, TheTenthTypedCharacterCommitsTheEntry) {
  EditorRun accepted;
  // The sign, the point and eight digits make ten characters, so the entry is taken without Enter.
  // The file keeps all the decimals, while the screen shows three.
  accepted.Run([](PlotParameters&) {}, "-0.1234567{text t.txt}{esc}");
  EXPECT_EQ(accepted.saved.Plot.XMin, ToReal48(-0.1234567));
  ASSERT_EQ(accepted.dump.size(), 25u);
  EXPECT_EQ(accepted.ValueOnRow(5), "-0.123");
  EXPECT_EQ(accepted.dump[4].substr(65), std::string(15, ' '));

  EditorRun rejected;
  rejected.Run([](PlotParameters&) {}, "1234567890{text t.txt}{esc}");
  // Ten digits are committed too, but the number is above the limit, so the old value stays.
  EXPECT_EQ(rejected.saved.Plot.XMin, ToReal48(-9.999));
  ASSERT_EQ(rejected.dump.size(), 25u);
  EXPECT_EQ(rejected.dump[20].substr(15, 52),
            "Enter a number > -1000000 and < 1000000.  Try again.");
}

}  // namespace
