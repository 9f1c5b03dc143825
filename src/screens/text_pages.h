// Text pages: a plain text file shown page by page on the 80 x 25 console, 23 file lines a page,
// each page ended by a prompt that waits for Enter. The introduction ("PW_INTRO.TXT") is shown
// on brown, the operating instructions ("PW_INSTR.TXT") on green, both in white.
// The file is in the PC character set with CR LF (or bare LF) line ends; a Ctrl-Z ends the text.
// A missing or unreadable file ends the program through the file services.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/colour.h"

namespace platform {
class Machine;
}

namespace screens {

inline constexpr std::string_view IntroductionFile = "PW_INTRO.TXT";
inline constexpr std::string_view InstructionsFile = "PW_INSTR.TXT";
inline constexpr platform::Colour IntroductionBackground = platform::Colour::Brown;
inline constexpr platform::Colour InstructionsBackground = platform::Colour::Green;
inline constexpr int TextPageLines = 23;           // file lines on one page
inline constexpr std::size_t TextLineLength = 80;  // characters kept of one file line

// The page prompt: 27 blanks, then the request.
std::string_view TextPagePrompt();

// Reads the lines of a text a piece at a time from `fill`, which fills the span it is given
// and returns how many bytes it put there (0 at the end of the text). A line ends at CR LF, LF
// or a CR alone; the text ends where `fill` gives no more or at the first Ctrl-Z (26).
// Characters of a line beyond the first 80 are skipped. It holds one piece, however long the
// text. Pure: no machine involved.
class TextLineReader {
 public:
  using Fill = std::function<std::size_t(std::span<std::uint8_t>)>;
  explicit TextLineReader(Fill fill) : fill_(std::move(fill)) {}
  // True when no character is left before the end of the text.
  bool AtEnd();
  // The next line without its line end, at most 80 characters; empty at the end of the text.
  std::string NextLine();

 private:
  // The next byte without taking it, or -1 at the end of the text.
  int Peek();
  Fill fill_;
  std::array<std::uint8_t, 4096> piece_{};
  std::size_t position_ = 0;
  std::size_t size_ = 0;
  bool ended_ = false;
};

// The whole display of one file on the given background; returns after the last page's Enter.
// The screen keeps its last contents.
void ShowTextFile(platform::Machine& machine, const std::string& fileName,
                  platform::Colour backgroundColour);
// The same with the background of the file's command: green for the operating instructions,
// brown for the introduction and for any other file.
void ShowTextFile(platform::Machine& machine, const std::string& fileName);

}  // namespace screens
