/*
 * Keeps a grid of character cells and turns it into pixels by two routes: one cell at a time as
 * characters are written in graphics mode, and the whole grid at once in RenderText. Written bytes
 * pass through Put, which either moves the cursor or stores a cell with SetCell; passing the right
 * edge or the bottom leads through NewLine and LineDown to ScrollWindowUp. Both routes paint the
 * page's pixels and also record the same picture as rectangles and runs, so a change to one form
 * needs the same change in the other. Window and cursor are held in screen coordinates, and GoTo,
 * CursorColumn and CursorRow translate.
 */
#include "platform/console.h"

#include <algorithm>
#include <vector>

#include "platform/font.h"
#include "platform/keyboard.h"

namespace platform {

namespace {

// A glyph row is one byte with its leftmost pixel in bit 0x80, so a cell cannot become wider than
// 8 without new masks. The grid covers 80 * 8 = 640 by 25 * 14 = 350 pixels, which a page must
// hold.
constexpr int CellWidth = 8;
constexpr int CellHeight = 14;

// Paints one cell at its place on the page: each pixel of the glyph in the text colour, the
// rest of the cell in the background colour.
void PaintCell(Page& page, int column, int row, const Cell& cell) {
  const BitmapFont& font = ConsoleFont();
  // Cells count from 1 and pixels from 0: column 80, row 25 starts at (632, 336).
  const int x0 = (column - 1) * CellWidth;
  const int y0 = (row - 1) * CellHeight;
  const auto ink = static_cast<std::uint8_t>(cell.textColour & 15);
  const auto paper = static_cast<std::uint8_t>(cell.background & 15);
  for (int y = 0; y < CellHeight; ++y) {
    const std::uint8_t bits = font.RowBits(cell.character, y);
    std::uint8_t* pixels = page.Row(y0 + y) + x0;
    for (int x = 0; x < CellWidth; ++x) pixels[x] = (bits & (0x80 >> x)) != 0 ? ink : paper;
  }
}

// Adds the runs of one glyph row's ink pixels, joining a run that goes on from the last one.
void AddInkRuns(std::vector<Run>& runs, std::uint8_t bits, int x0, int y) {
  for (int x = 0; x < CellWidth; ++x) {
    if ((bits & (0x80 >> x)) == 0) continue;
    // Only the last run is looked at, so callers must add pixels from left to right within a row.
    // Bits 0xFF at x0 = 0 and then at x0 = 8 give one run, 0 to 15.
    if (!runs.empty() && runs.back().y == y && runs.back().right + 1 == x0 + x) {
      ++runs.back().right;
    } else {
      runs.push_back({y, x0 + x, x0 + x});
    }
  }
}

// Records a cell painted by PaintCell: its background, then its glyph pixels.
void RecordCell(Page& page, int column, int row, const Cell& cell) {
  const int x0 = (column - 1) * CellWidth;
  const int y0 = (row - 1) * CellHeight;
  // The right and bottom edges are inclusive: the first cell is (0, 0) to (7, 13).
  page.RecordRectangle({x0, y0, x0 + CellWidth - 1, y0 + CellHeight - 1},
                       static_cast<std::uint8_t>(cell.background & 15));
  std::vector<Run> runs;
  for (int y = 0; y < CellHeight; ++y) {
    AddInkRuns(runs, ConsoleFont().RowBits(cell.character, y), x0, y0 + y);
  }
  const InkScope text(page, Ink::Text);
  page.RecordRuns(runs, static_cast<std::uint8_t>(cell.textColour & 15));
}

}  // namespace

Console::Console(Display& display) : display_(display) {
  Reset();
}

void Console::Reset() {
  textColour_ = Colour::LightGrey;
  background_ = Colour::Black;
  left_ = 1;
  top_ = 1;
  right_ = ConsoleColumns;
  bottom_ = ConsoleRows;
  cells_.fill(Cell{});
  column_ = left_;
  row_ = top_;
  display_.Touch();
}

void Console::SetTextColour(Colour colour) {
  textColour_ = colour;
}

void Console::SetBackground(Colour colour) {
  // Keeps the low three bits, so Yellow (14) becomes Brown (6), and Background() returns the
  // reduced colour.
  background_ = ColourOfIndex(Index(colour) & 7);
}

void Console::SetWindow(int left, int top, int right, int bottom) {
  left = std::max(left, 1);
  top = std::max(top, 1);
  right = std::min(right, ConsoleColumns);
  bottom = std::min(bottom, ConsoleRows);
  // Tested after clamping and before any member changes, so an ignored window leaves the old one
  // and its cursor alone. Columns 90 to 100 become 90 to 80 and are ignored.
  if (left > right || top > bottom) return;
  left_ = left;
  top_ = top;
  right_ = right;
  bottom_ = bottom;
  column_ = left_;
  row_ = top_;
}

void Console::Clear() {
  for (int row = top_; row <= bottom_; ++row) {
    for (int column = left_; column <= right_; ++column) {
      // Stored directly and not through SetCell, so clearing draws nothing on the graphics page.
      At(column, row) =
          Cell{' ', static_cast<std::uint8_t>(textColour_), static_cast<std::uint8_t>(background_)};
    }
  }
  column_ = left_;
  row_ = top_;
  display_.Touch();
}

void Console::GoTo(int column, int row) {
  const int x = left_ + column - 1;
  const int y = top_ + row - 1;
  if (x < left_ || x > right_ || y < top_ || y > bottom_) return;
  column_ = x;
  row_ = y;
}

int Console::CursorColumn() const {
  return column_ - left_ + 1;
}

int Console::CursorRow() const {
  return row_ - top_ + 1;
}

void Console::Write(std::string_view text) {
  // The cast keeps bytes above 127 as codes 128 to 255 where char is signed.
  for (const char c : text) Put(static_cast<std::uint8_t>(c));
  display_.Touch();
}

void Console::WriteLine(std::string_view text) {
  Write(text);
  NewLine();
}

void Console::EraseBack() {
  if (column_ > left_) {
    --column_;
  } else if (row_ > top_) {
    --row_;
    column_ = right_;
  }
  // At the window's top left the cursor stays put, but this cell is still blanked, in the current
  // colours.
  SetCell(column_, row_, ' ');
  display_.Touch();
}

const Cell& Console::CellAt(int column, int row) const {
  // Positions off the screen give the nearest edge cell. At() has no such guard and relies on its
  // callers for the range.
  column = std::clamp(column, 1, ConsoleColumns);
  row = std::clamp(row, 1, ConsoleRows);
  return cells_[(row - 1) * ConsoleColumns + (column - 1)];
}

std::string Console::Text() const {
  std::string text;
  text.reserve(ConsoleRows * (ConsoleColumns + 1));
  for (int row = 1; row <= ConsoleRows; ++row) {
    for (int column = 1; column <= ConsoleColumns; ++column) {
      text.push_back(static_cast<char>(CellAt(column, row).character));
    }
    text.push_back('\n');
  }
  return text;
}

// The whole screen is recorded as the backgrounds of each row's runs of cells, then the glyph
// pixels of each colour, merged across cells.
void Console::RenderText(Page& page) const {
  page.Restart(0);
  std::array<std::vector<Run>, 16> ink;
  for (int row = 1; row <= ConsoleRows; ++row) {
    const int y0 = (row - 1) * CellHeight;
    for (int column = 1; column <= ConsoleColumns; ++column) {
      PaintCell(page, column, row, CellAt(column, row));
    }
    // Steps from run to run: if cells 1 to 10 share a background, one rectangle spans pixels 0 to
    // 79 and the next run starts at column 11.
    for (int column = 1; column <= ConsoleColumns;) {
      const std::uint8_t paper = CellAt(column, row).background & 15;
      int last = column;
      while (last < ConsoleColumns && (CellAt(last + 1, row).background & 15) == paper) ++last;
      if (paper != 0) {
        page.RecordRectangle(
            {(column - 1) * CellWidth, y0, last * CellWidth - 1, y0 + CellHeight - 1}, paper);
      }
      column = last + 1;
    }
    // Pixel rows are the outer loop so that neighbouring cells follow each other in a colour's
    // list; going cell by cell would stop AddInkRuns from joining runs across cell borders.
    for (int y = 0; y < CellHeight; ++y) {
      for (int column = 1; column <= ConsoleColumns; ++column) {
        const Cell& cell = CellAt(column, row);
        AddInkRuns(ink[cell.textColour & 15], ConsoleFont().RowBits(cell.character, y),
                   (column - 1) * CellWidth, y0 + y);
      }
    }
  }
  const InkScope text(page, Ink::Text);
  for (std::size_t colour = 0; colour < ink.size(); ++colour) {
    page.RecordRuns(ink[colour], static_cast<std::uint8_t>(colour));
  }
}

void Console::Put(std::uint8_t c) {
  switch (c) {
    case 13:
      column_ = left_;
      return;
    case 10:
      LineDown();
      return;
    // Unlike EraseBack, this blanks nothing and does not climb to the line above.
    case 8:
      if (column_ > left_) --column_;
      return;
    case 7:
      return;
    default:
      break;
  }
  SetCell(column_, row_, c);
  // The column may pass the right edge only until NewLine resets it. Filling the window's bottom
  // right cell therefore scrolls at once.
  if (++column_ > right_) NewLine();
}

void Console::NewLine() {
  column_ = left_;
  LineDown();
  display_.Touch();
}

void Console::LineDown() {
  if (row_ < bottom_) {
    ++row_;
  } else {
    ScrollWindowUp();
  }
}

// Moves the window's rows up by one; the freed bottom row takes the current colours. The
// graphics screen is not scrolled: only characters written are drawn onto it.
void Console::ScrollWindowUp() {
  // Copies from the top down, so each row is read before it is overwritten. A window of one row
  // skips this loop and is just blanked.
  for (int row = top_; row < bottom_; ++row) {
    for (int column = left_; column <= right_; ++column) At(column, row) = At(column, row + 1);
  }
  for (int column = left_; column <= right_; ++column) {
    At(column, bottom_) =
        Cell{' ', static_cast<std::uint8_t>(textColour_), static_cast<std::uint8_t>(background_)};
  }
}

void Console::SetCell(int column, int row, std::uint8_t character) {
  // The cell must be stored first, because DrawCellOnGraphics reads it back from the grid.
  At(column, row) = Cell{character, static_cast<std::uint8_t>(textColour_),
                         static_cast<std::uint8_t>(background_)};
  if (display_.GraphicsMode()) DrawCellOnGraphics(column, row);
}

void Console::DrawCellOnGraphics(int column, int row) {
  Page& page = display_.PageAt(display_.ShowPage());
  PaintCell(page, column, row, At(column, row));
  RecordCell(page, column, row, At(column, row));
  display_.Touch();
}

std::string ReadLine(Console& console, Keyboard& keyboard, std::size_t maxLength,
                     const ExtendedKeyHandler& onExtendedKey) {
  std::string line;
  for (;;) {
    const int key = keyboard.ReadKey();
    if (key == KeyExtended) {
      // Read even when no handler is given; otherwise the code would be taken as the next key, and
      // 72 would be typed as "H".
      const int code = keyboard.ReadKey();  // the second code of an extended key
      if (!onExtendedKey || onExtendedKey(code) == LineAfterKey::GoOn) continue;
    }
    // An extended key that reaches here ends the line as Enter does.
    if (key == KeyEnter || key == KeyExtended) {
      console.WriteLine();
      return line;
    }
    if (key == KeyBackspace) {
      // With nothing typed, Backspace must not erase what stood before the line, such as a prompt.
      if (!line.empty()) {
        line.pop_back();
        console.EraseBack();
      }
    } else if (key == KeyEscape) {
      for (; !line.empty(); line.pop_back()) console.EraseBack();
    } else if (key >= 32 && line.size() < maxLength) {
      // Other control codes (Tab, Ctrl-Z, ...) are neither kept nor echoed.
      const char c = static_cast<char>(key);
      // Each kept character is echoed as one cell, which lets Backspace and Escape call EraseBack
      // once per character.
      line.push_back(c);
      console.Write(std::string_view(&c, 1));
    }
  }
}

}  // namespace platform
