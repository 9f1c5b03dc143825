/*
 * Checks the screen on which plot parameters are edited, from the parsing of a typed number up to
 * whole sessions driven by scripted keys. Most tests start from the standard set, let the editor
 * work on a simulated console, and read the result back from the set and from the console's cells.
 * Where a value is stored, the expected change is applied to a copy of the parameters and the two
 * are compared as a whole, so a change to the wrong field shows up too. Key scripts and screen
 * probes must be queued before EditPlotParameters is called.
 */
#include "plot/parameter_editor.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "document/file_list.h"
#include "document/real48.h"
#include "hosts/headless_host.h"
#include "hosts/key_script.h"
#include "platform/machine.h"
#include "plot/parameter_editor_internal.h"
#include "support/test_machine.h"

namespace plot {
namespace {

using document::FunctionSet;
using document::PlotParameters;
using document::ToReal48;

constexpr int PromptRow = 21;

struct Console : testsupport::TestMachine {
  // Columns `from` to `to` of a row, as the console holds them.
  std::string Cells(int row, int from, int to) const {
    std::string text;
    // CellAt takes the column before the row, the reverse of this method's order, and both ends of
    // the column range are included.
    for (int c = from; c <= to; ++c)
      text += static_cast<char>(machine.console.CellAt(c, row).character);
    return text;
  }
  // Columns 16 to 67 are 52 cells, exactly the length of the longest text tested here: a prompt of
  // 40 characters followed by the 12 of "  Try again.".
  std::string Prompt() const { return Cells(PromptRow, 16, 67); }
};

std::string Padded(std::string_view text, std::size_t width) {
  std::string out(text);
  // Besides filling up with blanks, resize cuts a text longer than width, so callers must pass a
  // width that holds the whole expected text.
  out.resize(width, ' ');
  return out;
}

FunctionSet StandardSet() {
  FunctionSet set;
  document::BuildStandardSet(set);
  return set;
}

// One sign may lead, and a point needs a digit on each side, so "12." and ".5" are refused. The
// limit applies to the size of the number: 9999999.99 passes, while 10000000 and -10000000 do not.
TEST(ParseParameterNumber, AcceptsSignedDecimalsWithDigitsBothSidesOfThePointBelowTenMillion) {
  struct Case {
    const char* text;
    bool accepted;
    double v;
  };
  const Case cases[] = {
      {"5", true, 5},
      {"0.5", true, 0.5},
      {"+5", true, 5},
      {"-0.25", true, -0.25},
      {"-7", true, -7},
      {"5000000", true, 5000000},
      {"9999999.99", true, 9999999.99},
      {"-9999999", true, -9999999},
      {"10000000", false, 0},
      {"-10000000", false, 0},
      {"12.", false, 0},
      {"1.2.3", false, 0},
      {"+", false, 0},
      {"-", false, 0},
      {".", false, 0},
      {".5", false, 0},
      {"-.5", false, 0},
      {"", false, 0},
      {"1,5", false, 0},
      {"1/2", false, 0},
      {"5-", false, 0},
      {"E", false, 0},
      {"1E", false, 0},
      {"+-5", false, 0},
  };
  for (const Case& c : cases) {
    const std::optional<double> v = ParseParameterNumber(c.text);
    EXPECT_EQ(v.has_value(), c.accepted) << c.text;
    // Rows for refused texts carry 0, which is also what value_or supplies, so the check holds for
    // them as well.
    EXPECT_EQ(v.value_or(0), c.v) << c.text;
  }
}

TEST(CommitParameterEntry, StoresByTheRulesOfEachItemAndSaysTryAgainOnlyForRejectedText) {
  struct Case {
    char coordinates;
    int item;
    const char* text;
    bool tryAgain;
    std::function<void(PlotParameters&)> change;  // what the commit stores
  };
  const auto none = [](PlotParameters&) {};
  // Expected values of 1.59 go through ToReal48 because that number has no exact binary form and
  // the comparison is exact; 0.5, -0.25 and whole numbers need no such step. Zero is kept as a
  // lower elliptical limit but replaced by 1.59 as an upper one. Item 8 takes no value, so it
  // refuses any text except an empty one.
  const Case cases[] = {
      {'R', 1, "5000000", false, [](PlotParameters& p) { p.XMin = 5000000; }},
      {'R', 1, "10000000", true, none},
      {'R', 2, "-0.25", false, [](PlotParameters& p) { p.XMax = -0.25; }},
      {'R', 2, "", false, none},
      {'R', 3, "5", false, [](PlotParameters& p) { p.YMin = 5; }},
      {'R', 4, "-300", false, [](PlotParameters& p) { p.YMax = -300; }},
      // The point count takes 9.6 < v < 1001 and rounds it.
      {'R', 5, "9.7", false, [](PlotParameters& p) { p.PointCount = 10; }},
      {'R', 5, "1000.6", false, [](PlotParameters& p) { p.PointCount = 1001; }},
      {'R', 5, "10", false, [](PlotParameters& p) { p.PointCount = 10; }},
      {'R', 5, "1000", false, [](PlotParameters& p) { p.PointCount = 1000; }},
      {'R', 5, "9.6", true, none},
      {'R', 5, "1001", true, none},
      // A foci distance outside 0 to 10 is ignored without a word.
      {'R', 7, "20", false, none},
      {'R', 7, "0", false, none},
      {'R', 7, "10", false, [](PlotParameters& p) { p.FociDistance = 10; }},
      {'R', 7, "0.5", false, [](PlotParameters& p) { p.FociDistance = 0.5; }},
      // Elliptical ranges: -10 to 0 below, 0 to 10 above, else -1.59 or 1.59.
      {'E', 3, "5", false, [](PlotParameters& p) { p.YMin = ToReal48(-1.59); }},
      {'E', 3, "-11", false, [](PlotParameters& p) { p.YMin = ToReal48(-1.59); }},
      {'E', 3, "0", false, [](PlotParameters& p) { p.YMin = 0; }},
      {'E', 3, "-10", false, [](PlotParameters& p) { p.YMin = -10; }},
      {'E', 4, "0", false, [](PlotParameters& p) { p.YMax = ToReal48(1.59); }},
      {'E', 4, "10.5", false, [](PlotParameters& p) { p.YMax = ToReal48(1.59); }},
      {'E', 4, "10", false, [](PlotParameters& p) { p.YMax = 10; }},
      {'R', 6, "P", false,
       [](PlotParameters& p) { p.Coordinates = document::CoordinateSystemNamed('P'); }},
      {'P', 6, "R", false,
       [](PlotParameters& p) { p.Coordinates = document::CoordinateSystemNamed('R'); }},
      {'R', 6, "PE", true, none},
      {'R', 6, "5", true, none},
      {'R', 8, "5", true, none},
      {'R', 8, "", false, none},
  };
  for (const Case& c : cases) {
    Console screen;
    FunctionSet set = StandardSet();
    set.Plot.Coordinates = document::CoordinateSystemNamed(c.coordinates);
    // Shown first, because the checks below read the prompt and the value column of a complete
    // screen.
    ShowParameterScreen(screen.machine, set);
    // Copied after the coordinate letter is set, so the letter itself does not count as a change.
    PlotParameters expected = set.Plot;
    c.change(expected);
    std::string text = c.text;
    const graphics::CommitResult result = CommitParameterEntry(screen.machine, c.item, text, set);
    const std::string what =
        std::string(1, c.coordinates) + " item " + std::to_string(c.item) + " \"" + c.text + "\"";
    EXPECT_EQ(set.Plot, expected) << what;
    // The text is used up by each commit, refused ones included, so the next entry starts from
    // nothing.
    EXPECT_EQ(text, "") << what;
    EXPECT_EQ(result == graphics::CommitResult::Empty, std::string_view(c.text).empty()) << what;
    // Looked up after the commit, so it is the prompt that belongs to the set as it now stands.
    const std::string prompt(ParameterPrompt(c.item, set));
    EXPECT_EQ(screen.Prompt(), Padded(c.tryAgain ? prompt + "  Try again." : prompt, 52)) << what;
    // Index 53 in the string is column 54 on the screen. The 12 cells from there must show the
    // stored value, so a refused entry leaves the old one standing.
    EXPECT_EQ(screen.Row(ParameterRow(c.item)).substr(53, 12),
              Padded(ParameterValueText(set, c.item), 12))
        << what;
  }
}

TEST(ShowParameterScreen, ListsTheItemsWithTheirValuesInWhiteOnBrown) {
  Console screen;
  ShowParameterScreen(screen.machine, StandardSet());
  EXPECT_EQ(screen.Row(2), Padded("  First, select a parameter by using the arrow keys.", 80));
  EXPECT_EQ(screen.Row(3), Padded("  Next, enter a value for that parameter:", 80));
  const char* values[] = {"-9.999", "9.999", "-6.923", "6.923", "25", "R", "2", ""};
  // Items stand on every second row, item 1 on row 5 and item 8 on row 19, with a blank row after
  // each.
  for (int item = 1; item <= 8; ++item) {
    const std::string row = screen.Row(2 * item + 3);
    EXPECT_EQ(row.substr(0, 10), std::string(10, ' ')) << item;
    EXPECT_EQ(row.substr(10, ParameterLabel(item).size()), ParameterLabel(item)) << item;
    // Item 8 has no value to compare; its whole row is checked after the loop.
    if (item < 8) {
      EXPECT_EQ(row.substr(53), Padded(values[item - 1], 27)) << item;
    }
    EXPECT_EQ(screen.Row(2 * item + 4), std::string(80, ' ')) << item;
  }
  EXPECT_EQ(screen.Row(19), Padded("          Return to the main menu.", 80));
  // Samples the left edge, middle and right edge of the first and last rows and of two between, so
  // colours that covered only the text would be noticed.
  for (const int row : {1, 5, 21, 25}) {
    for (const int column : {1, 40, 80}) {
      const platform::Cell& cell = screen.machine.console.CellAt(column, row);
      EXPECT_EQ(platform::ColourOfIndex(cell.textColour), platform::Colour::White)
          << column << ", " << row;
      EXPECT_EQ(platform::ColourOfIndex(cell.background), platform::Colour::Brown)
          << column << ", " << row;
    }
  }
}

TEST(ShowParameterPrompt, GrowsTheBarForTheLongPromptWithTryAgainAndShrinksItAfter) {
  Console screen;
  const FunctionSet set = StandardSet();
  ShowParameterScreen(screen.machine, set);
  const auto background = [&](int column) {
    return platform::ColourOfIndex(screen.machine.console.CellAt(column, PromptRow).background);
  };
  // A refused result is what adds "Try again."; the accepted one further down shows the bare
  // prompt.
  ShowParameterPrompt(screen.machine, graphics::CommitResult::Refused, 1, set);
  EXPECT_EQ(screen.Prompt(), "Enter a number > -1000000 and < 1000000.  Try again.");
  for (int column = 16; column <= 67; ++column) {
    EXPECT_EQ(background(column), platform::Colour::LightGrey) << column;
    EXPECT_EQ(platform::ColourOfIndex(screen.machine.console.CellAt(column, PromptRow).textColour),
              platform::Colour::Black)
        << column;
  }
  // The bar ends exactly with the text, at columns 16 and 67.
  EXPECT_EQ(background(15), platform::Colour::Brown);
  EXPECT_EQ(background(68), platform::Colour::Brown);

  ShowParameterPrompt(screen.machine, graphics::CommitResult::Accepted, 5, set);
  EXPECT_EQ(screen.Prompt(), Padded("Enter a number > 10 and < 1000.", 52));
  // The bar does not shrink below 45 columns, although this prompt has only 31 characters. Columns
  // 61 to 67 must return to brown, or remains of the longer bar would stay on the screen.
  for (int column = 16; column <= 60; ++column)
    EXPECT_EQ(background(column), platform::Colour::LightGrey) << column;
  for (int column = 61; column <= 67; ++column)
    EXPECT_EQ(background(column), platform::Colour::Brown) << column;
}

TEST(NormaliseRanges, LeavesBothRangesIncreasing) {
  struct Case {
    double xmin, xmax, ymin, ymax;
    double xminAfter, xmaxAfter, yminAfter, ymaxAfter;
  };
  // A reversed pair is swapped, 5 and 2 becoming 2 and 5. For an equal pair the upper limit is
  // raised by 1, so 3 and 3 become 3 and 4. Each axis is handled on its own, as the last row shows
  // by swapping x and raising y.
  const Case cases[] = {
      {3, 3, -1, 1, 3, 4, -1, 1},
      {5, 2, -1, 1, 2, 5, -1, 1},
      {-1, 1, 0, 0, -1, 1, 0, 1},
      {-1, 1, 7, -7, -1, 1, -7, 7},
      {-0.5, -0.5, -3, -3, -0.5, 0.5, -3, -2},  // raised by 1, then in order already
      {2, 1, 5, 5, 1, 2, 5, 6},
  };
  for (const Case& c : cases) {
    FunctionSet set;
    set.Plot.XMin = c.xmin;
    set.Plot.XMax = c.xmax;
    set.Plot.YMin = c.ymin;
    set.Plot.YMax = c.ymax;
    NormaliseRanges(set);
    EXPECT_EQ(set.Plot.XMin, c.xminAfter) << c.xmin << " " << c.xmax;
    EXPECT_EQ(set.Plot.XMax, c.xmaxAfter) << c.xmin << " " << c.xmax;
    EXPECT_EQ(set.Plot.YMin, c.yminAfter) << c.ymin << " " << c.ymax;
    EXPECT_EQ(set.Plot.YMax, c.ymaxAfter) << c.ymin << " " << c.ymax;
  }
}

TEST(EditPlotParameters, TypedKeysMoveCommitAndLeaveAsTheItemsSay) {
  struct Case {
    const char* keys;
    std::function<void(PlotParameters&)> change;
  };
  // Left deletes the last character just as backspace does, so "-12", Left, "3" leaves -13.
  // Letters are dropped from a number, and a lower-case p is taken as P. Eight Downs reach item 8
  // and stay there, so one Up lands on item 7, the foci distance.
  const Case cases[] = {
      {".5{enter}{enter}", [](PlotParameters& p) { p.XMin = 0.5; }},
      {"-.5{esc}", [](PlotParameters& p) { p.XMin = -0.5; }},
      {"+.25{esc}", [](PlotParameters& p) { p.XMin = 0.25; }},
      {"12{bs}{enter}{enter}", [](PlotParameters& p) { p.XMin = 1; }},
      {"-12{left}3{esc}", [](PlotParameters& p) { p.XMin = -13; }},
      {"a5z{esc}", [](PlotParameters& p) { p.XMin = 5; }},
      // Up on item 1 commits and stays; Down on item 8 likewise.
      {"{up}7{esc}", [](PlotParameters& p) { p.XMin = 7; }},
      {"{down}{down}{down}{down}{down}{down}{down}{down}{up}5{esc}",
       [](PlotParameters& p) { p.FociDistance = 5; }},
      // Right moves down as Down does; Enter after a value commits it and stays.
      {"3{enter}{right}4{enter}{enter}",
       [](PlotParameters& p) {
         p.XMin = 3;
         p.XMax = 4;
       }},
      // A rejected text keeps the selection on its item.
      {"1.2.3{down}4{esc}", [](PlotParameters& p) { p.XMin = 4; }},
      {"{down}{down}{down}{down}{down}p{esc}",
       [](PlotParameters& p) { p.Coordinates = document::CoordinateSystemNamed('P'); }},
      {"{down}{down}{down}{down}{down}pe{esc}", [](PlotParameters&) {}},
      // Enter on an empty text leaves at once: the 5 is never read.
      {"{enter}5", [](PlotParameters&) {}},
      // Escape leaves, keeping what it commits; the ranges are put in order.
      {"20{esc}",
       [](PlotParameters& p) {
         // The typed 20 exceeds the standard XMax of 9.999, so the two end up swapped. XMax must
         // be copied before the next line overwrites it.
         p.XMin = p.XMax;
         p.XMax = 20;
       }},
  };
  for (const Case& c : cases) {
    Console screen;
    FunctionSet set = StandardSet();
    PlotParameters expected = set.Plot;
    c.change(expected);
    screen.Type(c.keys);
    EditPlotParameters(screen.machine, set);
    EXPECT_EQ(set.Plot, expected) << c.keys;
    // Row 5 held item 1. Finding it blank and brown shows that the parameter list is gone once the
    // editor has returned.
    EXPECT_EQ(screen.Row(5), std::string(80, ' ')) << c.keys;
    EXPECT_EQ(platform::ColourOfIndex(screen.machine.console.CellAt(40, 5).background),
              platform::Colour::Brown)
        << c.keys;
  }
}

TEST(EditPlotParameters, ShowsTheTypedTextInTheSelectedFieldWithAPointNeverFirst) {
  struct Case {
    const char* keys;
    int row;
    const char* field;
  };
  // A point typed first gets a 0 put before it, after a minus sign as well, while a plus sign is
  // not kept. One Down selects item 2 on row 7, five select item 6 on row 15.
  const Case cases[] = {
      {".", 5, "0."},
      {"-.", 5, "-0."},
      {"+.", 5, "0."},
      {"{down}-3.5", 7, "-3.5"},
      {"{down}{down}{down}{down}{down}r", 15, "R"},
  };
  for (const Case& c : cases) {
    Console screen;
    FunctionSet set = StandardSet();
    screen.Type(c.keys);
    std::string field;
    platform::Colour background = platform::Colour::Black;
    // Queued between the typed keys and the escape, so it looks at the field while the text is
    // still being edited; a later look would find the screen cleared. If it never ran, field would
    // stay empty and background black, and both checks would fail.
    screen.host.AddAction([&](platform::ShownScreen&) {
      // The 15 cells up to the right edge, just after the 12 cells in which the stored value is
      // shown.
      field = screen.Cells(c.row, 66, 80);
      background = platform::ColourOfIndex(screen.machine.console.CellAt(80, c.row).background);
    });
    screen.Type("{esc}");
    EditPlotParameters(screen.machine, set);
    EXPECT_EQ(field, Padded(c.field, 15)) << c.keys;
    EXPECT_EQ(background, platform::Colour::LightGrey) << c.keys;
  }
}

TEST(EditPlotParameters, KeepsAnXMinWhoseDisplayTextIsRejectedAndSaysTryAgain) {
  Console screen;
  FunctionSet set = StandardSet();
  // Beyond the ten million that a typed number may reach, yet already in the set, so its own
  // display text cannot be parsed back.
  set.Plot.XMin = ToReal48(-20000000);
  std::string prompt;
  // Runs before any key is typed, so the refusal it sees comes from the value already in the
  // field.
  screen.host.AddAction([&](platform::ShownScreen&) { prompt = screen.Prompt(); });
  screen.Type("{esc}");
  EditPlotParameters(screen.machine, set);
  EXPECT_EQ(prompt, "Enter a number > -1000000 and < 1000000.  Try again.");
  // Escape must not replace the value by 0 or a default. It also lies below XMax, so putting the
  // ranges in order does not move it.
  EXPECT_EQ(set.Plot.XMin, ToReal48(-20000000));
}

}  // namespace
}  // namespace plot
