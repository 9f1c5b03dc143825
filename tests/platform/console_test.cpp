#include "platform/console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/machine.h"
#include "support/test_machine.h"

namespace platform {
namespace {

// The characters of screen row `row` from `column`, `count` cells long.
std::string RowText(const Console& console, int row, int column = 1, int count = ConsoleColumns) {
  std::string text;
  for (int c = column; c < column + count; ++c) {
    text.push_back(static_cast<char>(console.CellAt(c, row).character));
  }
  return text;
}

// The colours found in a pixel rectangle of a page (inclusive bounds).
std::vector<int> ColoursIn(const Page& page, int left, int top, int right, int bottom) {
  std::vector<int> seen(16, 0);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) ++seen[page.At(x, y)];
  }
  return seen;
}

struct ConsoleTest : ::testing::Test {
  Display display;
  Console console{display};

  // Fills the whole screen with '.', so that cells a window must not touch are visible.
  void FillScreen() {
    for (int row = 1; row <= ConsoleRows; ++row) {
      console.GoTo(1, row);
      console.Write(std::string(row == ConsoleRows ? 79 : 80, '.'));
    }
  }
};

TEST_F(ConsoleTest, WrapsAtWindowEdgeAndScrollsOnlyInsideWindow) {
  // Given a screen full of dots and a window of 5 columns by 3 rows
  FillScreen();
  console.SetWindow(10, 5, 14, 7);
  console.SetTextColour(Colour::Yellow);
  console.SetBackground(Colour::Blue);

  // When 18 characters are written: three full rows, then three more after one scroll
  console.Write("ABCDEFGHIJKLMNOPQR");

  // Then the window holds the last two full rows and the rest, and nothing outside moved
  EXPECT_EQ(RowText(console, 4, 9, 7), ".......");
  EXPECT_EQ(RowText(console, 5, 9, 7), ".FGHIJ.");
  EXPECT_EQ(RowText(console, 6, 9, 7), ".KLMNO.");
  EXPECT_EQ(RowText(console, 7, 9, 7), ".PQR  .");
  EXPECT_EQ(RowText(console, 8, 9, 7), ".......");
  EXPECT_EQ(console.CursorColumn(), 4);
  EXPECT_EQ(console.CursorRow(), 3);
  // The row scrolled in takes the current colours.
  EXPECT_EQ(console.CellAt(14, 7).background, 1);
  EXPECT_EQ(console.CellAt(14, 7).textColour, 14);
  EXPECT_EQ(console.CellAt(15, 7).background, 0);
}

TEST_F(ConsoleTest, FullWidthLineThenLineEndLeavesEmptyLine) {
  console.WriteLine(std::string(80, 'x'));
  console.WriteLine("next");
  EXPECT_EQ(RowText(console, 2), std::string(80, ' '));
  EXPECT_EQ(RowText(console, 3, 1, 4), "next");
}

TEST_F(ConsoleTest, LineEndOnBottomRowScrollsWholeScreen) {
  for (int i = 1; i <= 25; ++i) console.WriteLine("line " + std::to_string(i));
  EXPECT_EQ(RowText(console, 1, 1, 6), "line 2");
  EXPECT_EQ(RowText(console, 24, 1, 7), "line 25");
  EXPECT_EQ(RowText(console, 25), std::string(80, ' '));
  EXPECT_EQ(console.CursorRow(), 25);
}

TEST_F(ConsoleTest, ControlCharactersMoveTheCursor) {
  console.SetWindow(3, 2, 20, 10);
  console.Write("abc\rX\nY\bZ\a");
  EXPECT_EQ(RowText(console, 2, 3, 3), "Xbc");
  EXPECT_EQ(RowText(console, 3, 3, 4), " Z  ");
  EXPECT_EQ(console.CursorColumn(), 3);
  EXPECT_EQ(console.CursorRow(), 2);
}

TEST_F(ConsoleTest, WindowGoToAndClearAreRelativeToWindow) {
  FillScreen();
  console.SetWindow(6, 8, 33, 8);
  console.SetBackground(Colour::LightGrey);
  console.Clear();
  console.GoTo(3, 1);
  console.Write("ab");
  console.GoTo(29, 1);  // outside the window: ignored
  console.Write("c");
  EXPECT_EQ(RowText(console, 8, 5, 30), ".  abc" + std::string(23, ' ') + ".");
  EXPECT_EQ(console.CellAt(6, 8).background, 7);
  EXPECT_EQ(console.CellAt(5, 8).background, 0);
  EXPECT_EQ(RowText(console, 7, 5, 3), "...");

  console.SetWindow(50, 3, 40, 3);  // inverted: ignored, the cursor stays
  EXPECT_EQ(console.CursorColumn(), 6);
  console.SetWindow(-5, -5, 200, 200);  // clamped to the screen
  console.GoTo(80, 25);
  EXPECT_EQ(console.CursorColumn(), 80);
  EXPECT_EQ(console.CursorRow(), 25);
}

TEST_F(ConsoleTest, TextGivesTwentyFiveRowsOfEighty) {
  console.GoTo(1, 2);
  console.Write("Hi");
  const std::string text = console.Text();
  ASSERT_EQ(text.size(), 25u * 81u);
  EXPECT_EQ(text.substr(81, 81), "Hi" + std::string(78, ' ') + "\n");
  for (int row = 0; row < 25; ++row) EXPECT_EQ(text[row * 81 + 80], '\n');
}

TEST_F(ConsoleTest, RenderTextPaintsEachCellInItsEightByFourteenBox) {
  // Given 'A' in yellow on blue at column 3, row 2, and the last cell cleared in green
  console.GoTo(3, 2);
  console.SetTextColour(Colour::Yellow);
  console.SetBackground(Colour::Blue);
  console.Write("A");
  console.SetWindow(80, 25, 80, 25);
  console.SetBackground(Colour::Green);
  console.Clear();

  Page page;
  page.Fill(9);
  console.RenderText(page);

  // Then the cell's box holds only its two colours, with the glyph in it
  const auto box = ColoursIn(page, 16, 14, 23, 27);
  EXPECT_GT(box[14], 10);
  EXPECT_EQ(box[14] + box[1], 8 * 14);
  // the neighbours are the default black background
  EXPECT_EQ(ColoursIn(page, 24, 14, 31, 27)[0], 8 * 14);
  EXPECT_EQ(ColoursIn(page, 16, 28, 23, 41)[0], 8 * 14);
  EXPECT_EQ(ColoursIn(page, 632, 336, 639, 349)[2], 8 * 14);
  EXPECT_EQ(ColoursIn(page, 0, 0, 639, 349)[9], 0);
}

TEST(ConsoleGraphics, WrittenCharactersAreDrawnOnShownPage) {
  // Given graphics mode with page 1 shown, filled in green
  Display display;
  Console console(display);
  display.SetGraphicsMode(true);
  display.SetShowPage(1);
  display.PageAt(1).Fill(2);
  const auto before = display.Changes();

  // When a character is written at column 5, row 3 in white on black
  console.SetTextColour(Colour::White);
  console.GoTo(5, 3);
  console.Write("X");

  // Then its cell on page 1 shows it, nothing else on the page changed, page 0 is untouched
  const Page& shown = display.PageAt(1);
  const auto cell = ColoursIn(shown, 32, 28, 39, 41);
  EXPECT_GT(cell[15], 10);
  EXPECT_EQ(cell[15] + cell[0], 8 * 14);
  EXPECT_EQ(ColoursIn(shown, 0, 0, 639, 349)[2], 640 * 350 - 8 * 14);
  EXPECT_EQ(ColoursIn(display.PageAt(0), 0, 0, 639, 349)[0], 640 * 350);
  EXPECT_GT(display.Changes(), before);

  // And erasing it paints the cell in the background again
  console.EraseBack();
  EXPECT_EQ(ColoursIn(shown, 32, 28, 39, 41)[0], 8 * 14);
}

struct ReadLineTest : ::testing::Test {
  testsupport::TestMachine rig;
  Machine& machine = rig.machine;

  std::string Read(const std::string& keys, std::size_t maxLength = 255) {
    rig.Type(keys);
    return ReadLine(machine.console, machine.keyboard, maxLength);
  }
};

TEST_F(ReadLineTest, EditsAndEchoesTheLine) {
  struct Case {
    const char* name;
    std::string keys;
    std::size_t maxLength;
    std::string line;
    std::string screen;  // row 1 from column 3 (after the prompt "> ")
  };
  const std::vector<Case> cases = {
      {"plain", "ab{enter}", 255, "ab", "ab   "},
      {"backspace", "abc{bs}d{enter}", 255, "abd", "abd  "},
      {"backspace on empty line keeps the prompt", "{bs}{bs}x{enter}", 255, "x", "x    "},
      {"escape erases the typed line", "abc{esc}d{enter}", 255, "d", "d    "},
      {"extended keys ignored", "a{up}{code 0}{enter}b{enter}", 255, "ab", "ab   "},
      {"control codes ignored", "a{tab}{code 26}b{enter}", 255, "ab", "ab   "},
      {"at most maxLength kept", "abcd{bs}e{enter}", 3, "abe", "abe  "},
  };
  for (const Case& c : cases) {
    machine.console.Reset();
    machine.console.Write("> ");
    EXPECT_EQ(Read(c.keys, c.maxLength), c.line) << c.name;
    EXPECT_EQ(RowText(machine.console, 1, 1, 2), "> ") << c.name;
    EXPECT_EQ(RowText(machine.console, 1, 3, 5), c.screen) << c.name;
    EXPECT_EQ(machine.console.CursorRow(), 2) << c.name;
    EXPECT_EQ(machine.console.CursorColumn(), 1) << c.name;
  }
}

TEST_F(ReadLineTest, BackspaceErasesAcrossAWrappedLine) {
  // Given input that started at column 79 and wrapped onto the next row
  machine.console.GoTo(79, 1);
  rig.Type("abc{bs}{bs}Z{enter}");

  EXPECT_EQ(ReadLine(machine.console, machine.keyboard), "aZ");
  EXPECT_EQ(RowText(machine.console, 1, 79, 2), "aZ");
  EXPECT_EQ(RowText(machine.console, 2, 1, 2), "  ");
}

TEST(MachineScreen, IsWhatTheHostIsHandedAndCountsEveryChange) {
  testsupport::TestMachine rig;
  testsupport::TestHost& host = rig.host;
  Machine& machine = rig.machine;
  const ShownScreen* handed = nullptr;
  std::string text;
  host.AddAction([&](ShownScreen& screen) {
    handed = &screen;
    text = screen.ConsoleText();
  });

  std::uint64_t changes = machine.screen.Changes();
  machine.console.Write("menu");
  EXPECT_GT(machine.screen.Changes(), changes);
  changes = machine.screen.Changes();
  machine.EnterGraphics();
  EXPECT_GT(machine.screen.Changes(), changes);
  changes = machine.screen.Changes();
  machine.display.SetShowPage(1);
  EXPECT_GT(machine.screen.Changes(), changes);

  host.ProgramEnded();
  EXPECT_EQ(handed, &machine.screen);
  EXPECT_EQ(text, machine.console.Text());
  EXPECT_EQ(text.substr(0, 5), "menu ");
}

TEST(MachineScreen, ShownScreenFollowsConsoleAndGraphicsMode) {
  testsupport::TestMachine rig;
  Machine& machine = rig.machine;

  // Text mode: the console drawn, and drawn again after it changes
  machine.console.SetBackground(Colour::Blue);
  machine.console.Clear();
  EXPECT_EQ(machine.screen.Picture().At(320, 175), 1);
  machine.console.SetBackground(Colour::Red);
  machine.console.Clear();
  machine.console.Write("menu");
  EXPECT_EQ(machine.screen.Picture().At(320, 175), 4);

  // Graphics mode: the page shown
  machine.EnterGraphics();
  machine.display.PageAt(machine.display.ShowPage()).Fill(12);
  EXPECT_EQ(machine.screen.Picture().At(0, 0), 12);

  // Leaving graphics mode gives a blank console in light grey on black, whole screen
  machine.LeaveGraphics();
  EXPECT_EQ(machine.screen.Picture().At(320, 175), 0);
  EXPECT_EQ(machine.console.TextColour(), Colour::LightGrey);
  EXPECT_EQ(machine.console.Background(), Colour::Black);
  machine.console.GoTo(80, 25);
  EXPECT_EQ(machine.console.CursorColumn(), 80);
  std::string blank;
  for (int row = 0; row < ConsoleRows; ++row) blank += std::string(80, ' ') + "\n";
  EXPECT_EQ(machine.console.Text(), blank);

  // The same cells again after a spell of graphics give the same picture; one changed cell
  // changes it
  const auto menu = [&machine](std::string_view text) {
    machine.console.SetBackground(Colour::Red);
    machine.console.Clear();
    machine.console.Write(text);
    const auto pixels = machine.screen.Picture().Pixels();
    return std::vector<std::uint8_t>(pixels.begin(), pixels.end());
  };
  const std::vector<std::uint8_t> first = menu("menu");
  machine.EnterGraphics();
  machine.display.PageAt(machine.display.ShowPage()).Fill(12);
  EXPECT_EQ(machine.screen.Picture().At(0, 0), 12);
  machine.LeaveGraphics();
  EXPECT_EQ(menu("menu"), first);
  EXPECT_NE(menu("menX"), first);
}

}  // namespace
}  // namespace platform
