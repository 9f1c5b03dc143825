/*
 * Runs the table as a loop of its own: draw the rows, wait for a key, shift the first row, draw
 * again. The only state between keys is `first`, the top row's distance in samples from the
 * cursor's x; values are evaluated afresh on each pass. The same rows go out twice, as padded
 * columns on the console and as sentences in the screen's description.
 */
#include "plot/value_table.h"

#include <string>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "plot/trace_readout.h"

namespace plot {

namespace {

using platform::Colour;

constexpr int HeaderRow = 3;
constexpr int FirstRow = 5;
constexpr int KeyRow = 24;
// The leading space, x and three functions take 1 + 4 * 19 = 77 columns.
constexpr std::size_t ColumnWidth = 19;
// With 18 rows this is -9, so the cursor's x opens on the tenth row, nine rows above it and eight
// below.
constexpr int FirstOfCentredPage = -ValueTableRows / 2;

std::string Column(std::string text) {
  // resize cuts as well as pads. The longest number, such as "-1.234567891e-308", has 17
  // characters, so at least two spaces part the columns.
  text.resize(ColumnWidth, ' ');
  return text;
}

std::string HeaderLine(const std::vector<document::Function>& functions) {
  std::string line = " " + Column("x");
  for (const document::Function function : functions) {
    line += Column(std::string(CurveName(function)) + "(x)");
  }
  return line;
}

// Pads the text to one column short of the console's width, so a row wipes what it held before and
// the cursor's bar runs past the last value.
void WriteRow(platform::Console& console, int row, const std::string& text, Colour textColour,
              Colour background) {
  console.SetTextColour(textColour);
  console.SetBackground(background);
  console.GoTo(1, row);
  std::string line = text;
  line.resize(platform::ConsoleColumns - 1, ' ');
  console.Write(line);
}

// One row of the table: x and each function's value there.
struct Row {
  double x;
  std::vector<double> values;
};

std::string LineOf(const Row& row) {
  std::string line = " " + Column(NumberText(row.x));
  for (const double v : row.values) line += Column(ValueText(v));
  return line;
}

// "x = 0.5, F(x) = 0.25, G(x) = undefined".
std::string WordsOf(const Row& row, const std::vector<document::Function>& functions) {
  std::string words = "x = " + NumberText(row.x);
  for (std::size_t i = 0; i < functions.size(); ++i) {
    words += ", " + std::string(CurveName(functions[i])) + "(x) = " + ValueText(row.values[i]);
  }
  return words;
}

// The rows shown when the first is `first` samples from the cursor's x (negative: to its left).
void ShowRows(platform::Machine& machine, const CurveValues& values,
              const std::vector<document::Function>& functions, double x, double step, int first) {
  std::string said = "Table of values, x in steps of " + NumberText(step) + "\n";
  for (int r = 0; r < ValueTableRows; ++r) {
    // Each x is reckoned from the cursor's x instead of adding steps up, so rounding does not
    // build up while scrolling and offset 0 gives the cursor's x itself. With x = 1, step 0.5 and
    // first = -9, the top row is -3.5.
    Row row{x + (first + r) * step, {}};
    for (const document::Function function : functions) {
      row.values.push_back(values.At(function, row.x));
    }
    const bool cursorRow = first + r == 0;
    WriteRow(machine.console, FirstRow + r, LineOf(row), cursorRow ? Colour::Black : Colour::White,
             cursorRow ? Colour::LightGrey : Colour::Blue);
    said += WordsOf(row, functions) + (cursorRow ? ", the cursor's x\n" : "\n");
  }
  machine.said.SetDescription(said);
}

}  // namespace

void ShowValueTable(platform::Machine& machine, const CurveValues& values,
                    const std::vector<document::Function>& functions, double x, double step) {
  machine.LeaveGraphics();
  platform::Console& console = machine.console;
  console.SetTextColour(Colour::White);
  console.SetBackground(Colour::Blue);
  console.Clear();
  console.GoTo(2, 1);
  console.Write("Table of values, x in steps of " + NumberText(step));
  WriteRow(console, HeaderRow, HeaderLine(functions), Colour::Yellow, Colour::Blue);
  WriteRow(console, KeyRow, " Up, Down: a row    PgUp, PgDn: a page    Escape, Enter: back",
           Colour::LightGrey, Colour::Blue);
  machine.said.SetReadout({});
  machine.said.SetKeys(
      "Up, Down: one row\nPgUp, PgDn: one page\nEscape, Enter: back to the trace\n");
  int first = FirstOfCentredPage;
  for (;;) {
    // Rows are written over the old ones without clearing, so the title, header and key line need
    // drawing only once.
    ShowRows(machine, values, functions, x, step, first);
    const int key = machine.keyboard.ReadKey();
    if (key == platform::KeyEscape || key == platform::KeyEnter) break;
    if (key != platform::KeyExtended) continue;
    // An extended key arrives as two codes. The second must be read here, or the next pass would
    // take it for an ordinary key.
    switch (machine.keyboard.ReadKey()) {
      case platform::KeyUp:
        --first;
        break;
      case platform::KeyDown:
        ++first;
        break;
      case platform::KeyPgUp:
        // Nothing holds `first` to the plotted range; rows beyond it are evaluated like the
        // others.
        first -= ValueTableRows;
        break;
      case platform::KeyPgDn:
        first += ValueTableRows;
        break;
      default:
        break;
    }
  }
  console.Reset();
}

}  // namespace plot
