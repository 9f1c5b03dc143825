// Console: the 80 x 25 colour text console. Columns and rows count from 1. Output is limited
// to a window (the whole screen by default): text wraps at the window's right edge and the
// window scrolls up at its bottom. Any colour can be a text colour; the background is one of
// the first eight, a light colour giving its dark half (light red gives red).
// In text mode the cells are what the screen shows (8 x 14 pixels a cell, see RenderText);
// while graphics mode is on, each character written is also drawn onto the page shown, at the
// cursor's cell, in the same 8 x 14 form.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/colour.h"
#include "platform/display.h"
#include "platform/page.h"

namespace platform {

class Keyboard;

constexpr int ConsoleColumns = 80;
constexpr int ConsoleRows = 25;

struct Cell {
  std::uint8_t character = ' ';
  std::uint8_t textColour = 7;
  std::uint8_t background = 0;
  bool operator==(const Cell&) const = default;
};

class Console {
 public:
  explicit Console(Display& display);

  // Light grey on black, the window the whole screen, cursor at (1, 1), all cells blank.
  void Reset();

  void SetTextColour(Colour colour);
  void SetBackground(Colour colour);
  Colour TextColour() const { return textColour_; }
  Colour Background() const { return background_; }

  // Limits output to columns left..right and rows top..bottom (clamped to the screen; an
  // empty or inverted window is ignored) and puts the cursor at its top left.
  void SetWindow(int left, int top, int right, int bottom);
  // Clears the window in the current background colour and puts the cursor at its top left.
  void Clear();
  // Cursor position relative to the window, counting from 1 (out-of-window positions ignored).
  void GoTo(int column, int row);
  int CursorColumn() const;  // relative to the window
  int CursorRow() const;

  // Writes text at the cursor; Write advances, WriteLine then goes to the start of the next
  // line. Control characters: 13 returns to the window's left edge, 10 goes down a line,
  // 8 moves left one column, 7 is silent; every other byte is a character of the PC set.
  // Writing into the window's last column moves the cursor on to the next line at once, so a
  // full-width line followed by a line end leaves one empty line.
  void Write(std::string_view text);
  void WriteLine(std::string_view text = {});
  // Steps the cursor back one cell (from the window's left edge to the end of the line above;
  // never past the window's top left) and blanks that cell: the echo of Backspace.
  void EraseBack();

  const Cell& CellAt(int column, int row) const;  // screen coordinates, from 1
  // Every cell, row by row.
  const std::array<Cell, ConsoleColumns * ConsoleRows>& Cells() const { return cells_; }
  // The 25 rows of 80 characters, one row a line, each ending in '\n'.
  std::string Text() const;
  // Draws all cells into a page, 8 x 14 pixels a cell.
  void RenderText(Page& page) const;

 private:
  void Put(std::uint8_t c);
  void NewLine();
  void LineDown();
  void ScrollWindowUp();
  void SetCell(int column, int row, std::uint8_t character);
  void DrawCellOnGraphics(int column, int row);
  Cell& At(int column, int row) { return cells_[(row - 1) * ConsoleColumns + (column - 1)]; }
  Display& display_;
  std::array<Cell, ConsoleColumns * ConsoleRows> cells_{};
  int left_ = 1, top_ = 1, right_ = ConsoleColumns, bottom_ = ConsoleRows;
  int column_ = 1, row_ = 1;  // screen coordinates
  Colour textColour_ = Colour::LightGrey;
  Colour background_ = Colour::Black;
};

// What a screen that waits for a line makes of an extended key it is handed.
enum class LineAfterKey { GoOn, End };
// Handed the second code of each extended key while a line is read; it may run a screen of its
// own and says whether the line goes on or ends as if Enter had been pressed.
using ExtendedKeyHandler = std::function<LineAfterKey(int code)>;

// Reads one line with echo on the console: Backspace erases the last character, Escape erases
// the typed line, Enter ends it (the cursor then goes to the next line), extended keys (0 and
// a code) are ignored unless `onExtendedKey` is given; at most `maxLength` characters are kept
// (further ones are not echoed).
std::string ReadLine(Console& console, Keyboard& keyboard, std::size_t maxLength = 255,
                     const ExtendedKeyHandler& onExtendedKey = {});

}  // namespace platform
