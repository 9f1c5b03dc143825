/*
 * Runs a keyboard-driven form that changes a function set's plot parameters in place and then
 * saves the set. The key loop in EditPlotParameters owns the selected item and the text typed so
 * far, and hands both to CommitParameterEntry when an entry is to be checked. That function
 * parses, stores, redraws and empties the text, and its result tells the loop whether to leave and
 * MoveSelection whether it may move. Bounds may stand in any order while editing goes on;
 * NormaliseRanges orders them once the loop has ended, before PlotParameterCommand saves. Drawing
 * helpers share the console's window and colours, so their order matters.
 */
#include "plot/parameter_editor.h"

#include <array>
#include <cmath>
#include <utility>

#include "document/real48.h"
#include "graphics/format_number.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/rounding.h"
#include "plot/parameter_editor_internal.h"
#include "plot/plot_words.h"

namespace plot {

namespace {

using platform::Colour;

// These numbers also fix each item's row through ParameterRow and its place in Labels, and
// IsNumberItem relies on items 1 to 5 being consecutive.
constexpr int ItemXMin = 1;
constexpr int ItemXMax = 2;
constexpr int ItemYMin = 3;
constexpr int ItemYMax = 4;
constexpr int ItemPointCount = 5;
constexpr int ItemCoordinates = 6;
constexpr int ItemFociDistance = 7;

// Column 66 belongs both to the entry field and to the part ShowParameterRow clears, so a
// highlighted field must be drawn after its row, or its first column turns brown again.
constexpr int FieldLeft = 66;
constexpr int RowClearRight = 66;
constexpr int PromptRow = 21;
constexpr int PromptLeft = 16;
constexpr int PromptRight = 60;
// "Enter a number > -1000000 and < 1000000." with "  Try again." is 52 columns, 7 more than
// the bar holds: the bar grows to column 67 under that line, so both parts can be read.
// Columns 61 to 67 are painted brown before every prompt, so a grown bar never outlives its
// text.
constexpr int GrownPromptRight = 67;
constexpr std::string_view TryAgain = "  Try again.";
// A tenth typed character commits the entry at once.
constexpr std::size_t LongestEntry = 9;
// Elliptical bounds outside the permitted range are replaced by these values, not clamped to the
// nearest limit.
constexpr double EllipticalYMin = -1.59;
constexpr double EllipticalYMax = 1.59;

// The first seven labels are all 43 characters long. With the ten leading spaces of ItemLine they
// fill 53 columns, which is what lines the values up; a changed label must keep that length.
constexpr std::array<std::string_view, ParameterItemCount> Labels = {
    "Minimum X value .......................... ", "Maximum X value .......................... ",
    "Minimum function value ................... ", "Maximum function value ................... ",
    "Number of points to plot ................. ", "Elliptical E, polar P, or rectangular R .. ",
    "Distance between foci .................... ", "Return to the main menu.",
};

constexpr std::string_view WideRangePrompt = "Enter a number > -1000000 and < 1000000.";

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The characters the rules of lengths 1, 2 and 3 or more let through.
bool PassesCharacterRules(std::string_view text) {
  // A lone sign or point fails, "-5" and ".5" pass, and "5." fails because the second of two
  // characters must be a digit. From three characters on points are not counted, so "1.2.3" passes
  // here and is left to the shape test in ParseParameterNumber.
  if (text.empty()) return false;
  if (text.size() == 1) return IsDigit(text[0]);
  const char c = text[0];
  if (!(c == '+' || c == '-' || c == '.' || IsDigit(c))) return false;
  if (text.size() == 2) return IsDigit(text[1]);
  for (const char d : text.substr(1)) {
    if (!(d == '.' || IsDigit(d))) return false;
  }
  return true;
}

bool IsNumberItem(int item) {
  return (item >= ItemXMin && item <= ItemPointCount) || item == ItemFociDistance;
}

bool IsItem(int item) {
  return item >= 1 && item <= ParameterItemCount;
}

void UseWholeScreen(platform::Console& console) {
  console.SetWindow(1, 1, platform::ConsoleColumns, platform::ConsoleRows);
}

// Paints columns left to right of one row in the current colours; the window is the whole
// screen again afterwards, so text written next never wraps inside a narrow window.
void ClearColumns(platform::Console& console, int row, int left, int right) {
  // Clear acts on the current window, so a window one row high limits the painting to these
  // columns.
  console.SetWindow(left, row, right, row);
  console.Clear();
  UseWholeScreen(console);
}

void WriteAt(platform::Console& console, int column, int row, std::string_view text) {
  console.GoTo(column, row);
  console.Write(text);
}

std::string ItemLine(const document::FunctionSet& set, int item) {
  return std::string(10, ' ') + std::string(ParameterLabel(item)) + ParameterValueText(set, item);
}

// The elliptical function range is -10 to 0 below and 0 to 10 above.
void KeepEllipticalRange(document::FunctionSet& set) {
  document::PlotParameters& plot = set.Plot;
  // A top of 0 is replaced but a bottom of 0 is kept, so afterwards YMin <= 0 < YMax. For example,
  // -20 to 20 becomes -1.59 to 1.59, while -3 to 2 stays as it is.
  if (plot.YMax <= 0 || plot.YMax > 10) plot.YMax = document::ToReal48(EllipticalYMax);
  if (plot.YMin > 0 || plot.YMin < -10) plot.YMin = document::ToReal48(EllipticalYMin);
}

enum class Move { Up, Down };

void MoveSelection(platform::Machine& machine, int& item, std::string& text,
                   document::FunctionSet& set, Move move) {
  // The entry is stored under the old item before the selection changes. A refused entry keeps the
  // selection where it is; an empty one does not hold it back. At the first or last item the entry
  // is still committed, but there is nowhere to go.
  const graphics::CommitResult result = CommitParameterEntry(machine, item, text, set);
  if (result == graphics::CommitResult::Refused) return;
  const int next = move == Move::Up ? item - 1 : item + 1;
  if (!IsItem(next)) return;
  item = next;
  std::string none;
  // Committing an empty text stores nothing; it is used here to blank the neighbouring fields,
  // redraw the new item's row and show its prompt.
  CommitParameterEntry(machine, item, none, set);
}

bool IsEntryCharacter(int key) {
  // In ASCII the range from '+' to '9' also holds the comma and the slash, so this is only a
  // coarse filter; whether the text is a number is decided at the commit. The letters match in
  // upper case only, which the key loop provides.
  return (key >= '+' && key <= '9') || key == 'E' || key == 'P' || key == 'R';
}

void ShowParameterRow(platform::Machine& machine, const document::FunctionSet& set, int item) {
  platform::Console& console = machine.console;
  console.SetTextColour(Colour::White);
  console.SetBackground(Colour::Brown);
  const int row = ParameterRow(item);
  // Rows of neighbouring items are two apart, so clearing one row above and below touches only
  // blank lines: item 1 clears rows 4 to 6, item 8 rows 18 to 20, just short of the prompt bar.
  console.SetWindow(1, row - 1, RowClearRight, row + 1);
  console.Clear();
  UseWholeScreen(console);
  WriteAt(console, 1, row, ItemLine(set, item));
}

// Columns 66 to 80 of the item's row in the given colours with the text; white on brown after.
void ShowEntryField(platform::Machine& machine, std::string_view text, int item, Colour textColour,
                    Colour backgroundColour) {
  platform::Console& console = machine.console;
  console.SetTextColour(textColour);
  console.SetBackground(backgroundColour);
  const int row = ParameterRow(item);
  // The whole field is cleared first so that no character stays behind when the text gets shorter.
  // Its 15 columns hold the nine characters an uncommitted entry can reach.
  ClearColumns(console, row, FieldLeft, platform::ConsoleColumns);
  WriteAt(console, FieldLeft, row, text);
  console.SetTextColour(Colour::White);
  console.SetBackground(Colour::Brown);
}

// Stores an accepted number in the item's field, with the per-item rules for the point count,
// the elliptical function range and the foci distance.
void StoreParameter(int item, double v, document::FunctionSet& set) {
  document::PlotParameters& plot = set.Plot;
  const bool elliptical = plot.Coordinates == document::CoordinateSystem::Elliptical;
  const double stored = document::ToReal48(v);
  switch (item) {
    case ItemXMin:
      plot.XMin = stored;
      break;
    case ItemXMax:
      plot.XMax = stored;
      break;
    case ItemYMin:
      // An elliptical bound out of range still counts as accepted, but the default is stored: -12
      // as YMin becomes -1.59. The test uses v as typed, before rounding to Real48.
      plot.YMin = elliptical && (v > 0 || v < -10) ? document::ToReal48(EllipticalYMin) : stored;
      break;
    case ItemYMax:
      plot.YMax = elliptical && (v <= 0 || v > 10) ? document::ToReal48(EllipticalYMax) : stored;
      break;
    case ItemPointCount:
      // CommitParameterEntry lets only values above 9.6 and below 1001 come here, so the rounded
      // count lies between 10 and 1001 and fits 16 bits.
      plot.PointCount = static_cast<std::int16_t>(platform::RoundToInt16(v));
      break;
    case ItemFociDistance:
      // Any other number leaves the previous distance in place, and the redrawn row shows it.
      if (v > 0 && v <= 10) plot.FociDistance = stored;
      break;
    default:
      break;
  }
}

}  // namespace

std::string_view ParameterLabel(int item) {
  // Items count from 1 and the array from 0, so without this test item 0 or 9 would index outside
  // it.
  if (!IsItem(item)) return {};
  return Labels[static_cast<std::size_t>(item - 1)];
}

std::string ParameterValueText(const document::FunctionSet& set, int item) {
  const document::PlotParameters& plot = set.Plot;
  switch (item) {
    case ItemXMin:
      return graphics::FormatNumber(plot.XMin);
    case ItemXMax:
      return graphics::FormatNumber(plot.XMax);
    case ItemYMin:
      return graphics::FormatNumber(plot.YMin);
    case ItemYMax:
      return graphics::FormatNumber(plot.YMax);
    case ItemPointCount:
      return graphics::FormatNumber(plot.PointCount);
    case ItemCoordinates:
      return std::string(1, document::Letter(plot.Coordinates));
    case ItemFociDistance:
      return graphics::FormatNumber(plot.FociDistance);
    default:
      return {};
  }
}

std::string_view ParameterPrompt(int item, const document::FunctionSet& set) {
  // The limits named in the texts are narrower than those applied: elliptical YMin keeps -10 and 0
  // as typed, YMax keeps 10, and the point count takes 10 and 1000.
  const bool elliptical = set.Plot.Coordinates == document::CoordinateSystem::Elliptical;
  switch (item) {
    case ItemXMin:
    case ItemXMax:
      return WideRangePrompt;
    case ItemYMin:
      return elliptical ? "Enter a number > -10 and < 0." : WideRangePrompt;
    case ItemYMax:
      return elliptical ? "Enter a number > 0 and < 10." : WideRangePrompt;
    case ItemPointCount:
      return "Enter a number > 10 and < 1000.";
    case ItemCoordinates:
      return "Enter a letter: E, P or R.";
    case ItemFociDistance:
      return "Enter a number > 0 and < 10.";
    case ReturnItem:
      return "Press the enter key.";
    default:
      return {};
  }
}

void ShowParameterScreen(platform::Machine& machine, const document::FunctionSet& set) {
  platform::Console& console = machine.console;
  UseWholeScreen(console);
  console.SetTextColour(Colour::White);
  console.SetBackground(Colour::Brown);
  console.Clear();
  WriteAt(console, 1, 2, "  First, select a parameter by using the arrow keys.");
  WriteAt(console, 1, 3, "  Next, enter a value for that parameter:");
  for (int item = 1; item <= ParameterItemCount; ++item) {
    WriteAt(console, 1, ParameterRow(item), ItemLine(set, item));
  }
  WriteAt(console, 1, PromptRow, std::string(60, ' '));
}

void ShowParameterPrompt(platform::Machine& machine, graphics::CommitResult result, int item,
                         const document::FunctionSet& set) {
  platform::Console& console = machine.console;
  std::string line(ParameterPrompt(item, set));
  const bool refused = result == graphics::CommitResult::Refused;
  if (refused) line += TryAgain;
  console.SetTextColour(Colour::White);
  console.SetBackground(Colour::Brown);
  ClearColumns(console, PromptRow, PromptRight + 1, GrownPromptRight);
  console.SetTextColour(Colour::Black);
  console.SetBackground(Colour::LightGrey);
  ClearColumns(console, PromptRow, PromptLeft, PromptRight);
  // A line longer than the bar extends it in the same colours as it is written.
  WriteAt(console, PromptLeft, PromptRow, line);
  machine.said.SetDescription(
      DescribeParameterEditor(set, item, refused ? PromptNote::TryAgain : PromptNote::None));
}

std::optional<double> ParseParameterNumber(std::string_view text) {
  if (!PassesCharacterRules(text) || !graphics::HasDecimalShape(text)) return std::nullopt;
  const double v = graphics::DecimalValue(text);
  // The limit itself is refused: 9999999 is accepted, 10000000 and -10000000 are not.
  if (std::fabs(v) >= ParameterNumberLimit) return std::nullopt;
  return v;
}

graphics::CommitResult CommitParameterEntry(platform::Machine& machine, int item, std::string& text,
                                            document::FunctionSet& set) {
  // For items 6 and 8 the third field repeats the item, so only it and the field above are
  // blanked. Item 1 has no field above; IsItem drops the 0.
  const int after = IsNumberItem(item) ? item + 1 : item;
  for (const int field : {item - 1, item, after}) {
    if (IsItem(field)) ShowEntryField(machine, "", field, Colour::White, Colour::Brown);
  }
  bool accepted = false;
  if (IsNumberItem(item)) {
    const std::optional<double> v = ParseParameterNumber(text);
    // Fractions are taken too: 9.7 to 1000.6 round to 10 to 1001.
    accepted = v && (item != ItemPointCount || (*v > 9.6 && *v < 1001));
    if (accepted) StoreParameter(item, *v, set);
  } else if (item == ItemCoordinates) {
    // The whole text must be the one letter, so "EP" is refused and the coordinate system stays
    // unchanged.
    accepted = text == "E" || text == "P" || text == "R";
    if (accepted) {
      set.Plot.Coordinates = document::CoordinateSystemNamed(text[0]);
      if (text == "E") KeepEllipticalRange(set);
    }
  }
  // The row is redrawn from the set whatever the outcome, so after a refusal it shows the value
  // still in force.
  ShowParameterRow(machine, set, item);
  if (text == "E") {
    // Switching to elliptical may have replaced both function bounds, so their rows are brought up
    // to date too.
    ShowParameterRow(machine, set, ItemYMin);
    ShowParameterRow(machine, set, ItemYMax);
  }
  // The result has to be worked out before the text is cleared below; otherwise every entry would
  // look empty and Enter would always close the editor.
  const graphics::CommitResult result = graphics::CommitResultOf(text.empty(), accepted);
  ShowParameterPrompt(machine, result, item, set);
  text.clear();
  return result;
}

void NormaliseRanges(document::FunctionSet& set) {
  document::PlotParameters& plot = set.Plot;
  // Normalising after each entry would disturb a change of both bounds: going from 0..1 to 5..9,
  // XMin is 5 while XMax is still 1, and an exchange then would put the 5 in the wrong field.
  if (plot.XMin == plot.XMax) plot.XMax = document::ToReal48(plot.XMax + 1);
  if (plot.XMin > plot.XMax) std::swap(plot.XMin, plot.XMax);
  if (plot.YMin == plot.YMax) plot.YMax = document::ToReal48(plot.YMax + 1);
  if (plot.YMin > plot.YMax) std::swap(plot.YMin, plot.YMax);
}

void EditPlotParameters(platform::Machine& machine, document::FunctionSet& set) {
  ShowParameterScreen(machine, set);
  machine.said.SetKeys(ParameterEditorKeys);
  int item = ItemXMin;
  bool done = false;
  // Storing XMin as its display text reads rounds it to its shown decimals at every opening.
  std::string text = graphics::FormatNumber(set.Plot.XMin);
  CommitParameterEntry(machine, item, text, set);
  ShowEntryField(machine, "", item, Colour::Black, Colour::LightGrey);
  while (!done) {
    const int key = platform::UpperCaseLetter(machine.keyboard.ReadKey());
    if (key == platform::KeyExtended) {
      // An extended key arrives as two reads; the second must be taken here, or its code would be
      // treated as a typed character on the next pass.
      const int code = machine.keyboard.ReadKey();
      if (code == platform::KeyUp) {
        MoveSelection(machine, item, text, set, Move::Up);
      } else if (code == platform::KeyDown || code == platform::KeyRight) {
        MoveSelection(machine, item, text, set, Move::Down);
      } else if (code == platform::KeyLeft && !text.empty()) {
        text.pop_back();
      }
    } else if (key == platform::KeyBackspace) {
      if (!text.empty()) text.pop_back();
    } else if (key == platform::KeyEnter) {
      // A stored or refused entry leaves the loop running with the text emptied, so pressing Enter
      // again closes the editor.
      done = CommitParameterEntry(machine, item, text, set) == graphics::CommitResult::Empty;
    } else if (key == platform::KeyEscape) {
      // Escape still stores a valid entry; the result is ignored, so a refused one is dropped and
      // the editor closes anyway.
      CommitParameterEntry(machine, item, text, set);
      done = true;
    } else if (IsEntryCharacter(key)) {
      text += static_cast<char>(key);
    }
    graphics::NormaliseEntry(text);
    if (text.size() > LongestEntry) {
      // Ten characters are not an empty entry, so this commit does not end the loop. After Enter,
      // Escape or a move the text is already empty and this step is skipped.
      done = CommitParameterEntry(machine, item, text, set) == graphics::CommitResult::Empty;
    }
    // The highlight comes last because a commit blanks the field, and because a move may have
    // changed the item.
    ShowEntryField(machine, text, item, Colour::Black, Colour::LightGrey);
  }
  NormaliseRanges(set);
  platform::Console& console = machine.console;
  UseWholeScreen(console);
  console.SetTextColour(Colour::White);
  console.SetBackground(Colour::Brown);
  console.Clear();
}

void PlotParameterCommand(platform::Machine& machine, document::FunctionSet& set,
                          const document::FileNameList& list, int currentIndex) {
  // Editing returns with the ranges already in order, so the save that follows writes them that
  // way.
  EditPlotParameters(machine, set);
  // The menu comes back either way; a failed save has been reported.
  document::SaveCurrentSet(machine, set, list, currentIndex).IgnoreOutcome();
}

}  // namespace plot
