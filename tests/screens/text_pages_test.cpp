/*
 * Follows a help text from raw bytes to the screen. TextLineReader is tested on its own with a
 * reading function that hands out small pieces, ConsoleGlyphs on a single string, and ShowTextFile
 * on whole files held in the test machine's memory. The last test reads the real help files from
 * the data directory and checks that their lines suit the page layout, so an edit to those texts
 * can fail here without any code having changed.
 */
#include "screens/text_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/program_exit.h"
#include "screens/text_pages_internal.h"
#include "support/test_machine.h"

namespace screens {
namespace {

// The lines of `text`, handed to the reader `piece` bytes at a time.
std::vector<std::string> ReadAllLines(const std::string& text, std::size_t piece) {
  std::size_t given = 0;
  TextLineReader reader([&](std::span<std::uint8_t> out) {
    // The smallest of the three limits keeps the copy inside both buffers. Once the text is used
    // up n is 0, which is how the reader learns that the input has ended.
    const std::size_t n = std::min({piece, out.size(), text.size() - given});
    std::copy_n(text.begin() + static_cast<std::ptrdiff_t>(given), n, out.begin());
    given += n;
    return n;
  });
  std::vector<std::string> lines;
  // A line is read before the end is tested, so an empty file still yields one empty line. After a
  // final line end AtEnd must already be true, or "one\r\ntwo\r\n" would give a third, empty line.
  do {
    lines.push_back(reader.NextLine());
  } while (!reader.AtEnd());
  return lines;
}

struct ReaderCase {
  const char* name;
  std::string text;
  std::vector<std::string> lines;
};

TEST(TextLineReader, SplitsLinesCutsThemAt80AndStopsAtCtrlZ) {
  const std::string hundred = std::string(70, 'a') + std::string(30, 'b');
  // The 100-character case shows that the 20 characters past column 80 are dropped, not carried to
  // a new line. Ctrl-Z ends the text wherever it stands: "tw" before it is kept, while "o" and the
  // line "three" are lost.
  const ReaderCase cases[] = {
      {"empty file", "", {""}},
      {"CR LF", "one\r\ntwo\r\n", {"one", "two"}},
      {"bare LF", "one\ntwo\n", {"one", "two"}},
      {"CR alone", "one\rtwo", {"one", "two"}},
      {"no final line end", "one\r\ntwo", {"one", "two"}},
      {"empty lines kept", "\r\n\r\nx\r\n", {"", "", "x"}},
      {"100 characters", hundred + "\r\nnext\r\n", {hundred.substr(0, 80), "next"}},
      {"Ctrl-Z mid-line", "one\r\ntw\x1Ao\r\nthree\r\n", {"one", "tw"}},
      {"Ctrl-Z after a line end", "one\r\n\x1A", {"one"}},
      {"Ctrl-Z first", "\x1Aone", {""}},
  };
  // A line end or a line may be split between pieces.
  for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{4096}}) {
    for (const ReaderCase& c : cases)
      EXPECT_EQ(ReadAllLines(c.text, piece), c.lines) << c.name << ", pieces of " << piece;
  }
}

TEST(ConsoleGlyphs, ReplacesOnlyTheCodesTheConsoleWouldObey) {
  // The literal is split because b and c are hex digits: written in one piece, \x07b would be read
  // as the single code 7B.
  const std::string line =
      "a\x07"
      "b\x08"
      "c\x01\x09\x1B\xB0\xFF";
  const std::string shown = ConsoleGlyphs(line);
  ASSERT_EQ(shown.size(), line.size());
  // Plain char may be signed, in which case code 249 would compare as -7 without the cast.
  EXPECT_EQ(static_cast<unsigned char>(shown[1]), 249);  // bell as a bullet
  EXPECT_EQ(static_cast<unsigned char>(shown[3]), 219);  // backspace as a block
  EXPECT_EQ(shown.substr(4), line.substr(4));            // smiley, circle, arrow, shade, blank
  EXPECT_EQ(shown[0], 'a');
}

struct ColourCase {
  const char* file;
  int background;
};

TEST(ShowTextFile, ShowsEachFileInWhiteOnItsCommandsBackground) {
  for (const ColourCase c : {ColourCase{"PW_INTRO.TXT", 6}, ColourCase{"PW_INSTR.TXT", 2}}) {
    testsupport::TestMachine t(testsupport::Folder::Memory);
    t.memory.PutText(c.file, "Hello\x07\r\n");
    t.Type("{enter}");
    ShowTextFile(t.machine, c.file);
    // Text starts in column 7 after six blanks, so "Hello" fills columns 7 to 11 and the bell code
    // lands in column 12, where its bullet is expected below. The cell at column 80 of row 25
    // shows that the background reaches the last corner, far from any text.
    const platform::Cell& cell = t.machine.console.CellAt(7, 1);
    EXPECT_EQ(cell.character, 'H') << c.file;
    EXPECT_EQ(cell.textColour, 15) << c.file;
    EXPECT_EQ(cell.background, c.background) << c.file;
    EXPECT_EQ(t.machine.console.CellAt(80, 25).background, c.background) << c.file;
    EXPECT_EQ(t.machine.console.CellAt(12, 1).character, 249) << c.file;
    EXPECT_FALSE(t.host.KeysLeft());
  }
}

TEST(ShowTextFile, MissingFileEndsTheProgramWithFileNotFound) {
  testsupport::TestMachine t(testsupport::Folder::Memory);
  try {
    // The call must leave by the exception; a normal return reaches FAIL.
    ShowTextFile(t.machine, "PW_INTRO.TXT");
    FAIL() << "returned";
  } catch (const platform::ProgramExit& exit) {
    EXPECT_EQ(exit.status, platform::IoFileNotFound);
  }
}

std::vector<std::string> FileLines(const char* name) {
  // Binary mode keeps the carriage returns, which the help text test requires at the end of each
  // line.
  std::ifstream in(std::filesystem::path(PLOTWELL_DATA_DIR) / name, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  // After the loop, start is just past the last line feed, so it equals the size only when nothing
  // follows that line feed. A file that can't be opened gives empty text and passes here, but then
  // fails the caller's check on the number of lines.
  EXPECT_EQ(start, text.size()) << name << ": the last line has no line end";
  return lines;
}

// Each page is 23 file lines shown after six blanks; while its prompt is read the screen has
// scrolled its first line away, so that line is left empty.
TEST(HelpTexts, FitThePagesWithoutWrappingOrLosingALine) {
  for (const char* name : {"PW_INTRO.TXT", "PW_INSTR.TXT"}) {
    const std::vector<std::string> lines = FileLines(name);
    EXPECT_GT(lines.size(), 3u * TextPageLines) << name;
    // A last page of exactly 23 lines would be followed by a page holding only the prompt.
    EXPECT_NE(lines.size() % TextPageLines, 0u) << name;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      // The assertion stops the test before the last character is cut off, which would otherwise
      // remove a real letter from a line without a carriage return. The emptiness test must come
      // first, because back() needs a non-empty string.
      ASSERT_TRUE(!line.empty() && line.back() == '\r') << name << " line " << i + 1;
      const std::string text = line.substr(0, line.size() - 1);
      // With the six blanks in front, 73 characters end in column 79, so a line never fills the 80
      // columns.
      EXPECT_LE(text.size(), 73u) << name << " line " << i + 1;
      for (const char c : text) EXPECT_TRUE(c >= 32 && c < 127) << name << " line " << i + 1;
      // With 23 lines to a page, i is 0, 23, 46 and so on here: the first line of each page.
      if (i % TextPageLines == 0) {
        EXPECT_EQ(text, "") << name << " line " << i + 1;
      }
    }
  }
}

}  // namespace
}  // namespace screens
