#include "plot/value_table.h"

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
constexpr std::size_t ColumnWidth = 19;
constexpr int FirstOfCentredPage = -ValueTableRows / 2;

std::string Column(std::string text) {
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

void WriteRow(platform::Console& console, int row, const std::string& text, Colour textColour,
              Colour background) {
  console.SetTextColour(textColour);
  console.SetBackground(background);
  console.GoTo(1, row);
  std::string line = text;
  line.resize(platform::ConsoleColumns - 1, ' ');
  console.Write(line);
}

void ShowRows(platform::Machine& machine, const CurveValues& values,
              const std::vector<document::Function>& functions, double x, double step, int first) {
  const std::vector<std::string> lines = ValueTableLines(values, functions, x, step, first);
  for (int r = 0; r < ValueTableRows; ++r) {
    const bool cursorRow = first + r == 0;
    WriteRow(machine.console, FirstRow + r, lines[static_cast<std::size_t>(r)],
             cursorRow ? Colour::Black : Colour::White,
             cursorRow ? Colour::LightGrey : Colour::Blue);
  }
  std::string said = "Table of values, " + HeaderLine(functions) + "\n";
  for (const std::string& line : lines) said += line + "\n";
  machine.said.SetDescription(said);
}

}  // namespace

std::vector<std::string> ValueTableLines(const CurveValues& values,
                                         const std::vector<document::Function>& functions, double x,
                                         double step, int first) {
  std::vector<std::string> lines;
  for (int r = 0; r < ValueTableRows; ++r) {
    const double at = x + (first + r) * step;
    std::string line = " " + Column(NumberText(at));
    for (const document::Function function : functions) {
      const double v = values.At(function, at);
      line += Column(v == document::NoValue ? "undefined" : NumberText(v));
    }
    lines.push_back(line);
  }
  return lines;
}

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
  machine.said.SetKeys("Up, Down: one row\nPgUp, PgDn: one page\nEscape, Enter: back to the trace");
  int first = FirstOfCentredPage;
  for (;;) {
    ShowRows(machine, values, functions, x, step, first);
    const int key = machine.keyboard.ReadKey();
    if (key == platform::KeyEscape || key == platform::KeyEnter) break;
    if (key != platform::KeyExtended) continue;
    switch (machine.keyboard.ReadKey()) {
      case platform::KeyUp:
        --first;
        break;
      case platform::KeyDown:
        ++first;
        break;
      case platform::KeyPgUp:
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
