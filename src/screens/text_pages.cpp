#include "screens/text_pages.h"

#include <algorithm>
#include <optional>

#include "platform/console.h"
#include "platform/machine.h"
#include "platform/screen_words.h"
#include "screens/text_pages_internal.h"

namespace screens {

namespace {

constexpr std::uint8_t CtrlZ = 26;
constexpr std::uint8_t CarriageReturn = 13;
constexpr std::uint8_t LineFeed = 10;
constexpr platform::Colour PageTextColour = platform::Colour::White;

// Writes the empty line and the prompt, then waits for Enter; what is typed is echoed and
// ignored.
void PromptAndWait(platform::Machine& machine) {
  machine.console.WriteLine();
  machine.console.WriteLine(TextPagePrompt());
  platform::SayConsole(machine.said, machine.console, platform::ContinueKeys);
  platform::ReadLine(machine.console, machine.keyboard);
}

}  // namespace

std::string_view TextPagePrompt() {
  return "                           To continue, press the enter key.";
}

int TextLineReader::Peek() {
  if (position_ == size_ && !ended_) {
    position_ = 0;
    size_ = fill_(piece_);
    ended_ = size_ == 0;
  }
  if (ended_ || piece_[position_] == CtrlZ) {
    ended_ = true;
    return -1;
  }
  return piece_[position_];
}

bool TextLineReader::AtEnd() {
  return Peek() < 0;
}

std::string TextLineReader::NextLine() {
  std::string line;
  for (int c = Peek(); c >= 0; c = Peek()) {
    ++position_;
    if (c == LineFeed) break;
    if (c == CarriageReturn) {
      if (Peek() == LineFeed) ++position_;
      break;
    }
    if (line.size() < TextLineLength) line.push_back(static_cast<char>(c));
  }
  return line;
}

std::string ConsoleGlyphs(std::string_view line) {
  std::string shown(line);
  for (char& c : shown) {
    switch (static_cast<std::uint8_t>(c)) {
      case 7:  // bullet
        c = static_cast<char>(249);
        break;
      case 8:   // inverse bullet
      case 10:  // inverse circle
        c = static_cast<char>(219);
        break;
      case 13:  // note
        c = static_cast<char>(14);
        break;
      default:
        break;
    }
  }
  return shown;
}

void ShowTextFile(platform::Machine& machine, const std::string& fileName,
                  platform::Colour backgroundColour) {
  platform::Console& console = machine.console;
  console.SetBackground(backgroundColour);
  console.SetTextColour(PageTextColour);
  console.Clear();
  int lineCounter = 0;

  platform::Result<platform::FileReader> file = machine.files.OpenReader(fileName);
  if (!file) return;
  // A step that fails has shown its report; the user is taken back at once. The file is
  // closed as soon as its last piece is in.
  bool failed = false;
  TextLineReader reader([&](std::span<std::uint8_t> piece) -> std::size_t {
    const platform::Result<std::size_t> got = file.Value().Read(piece);
    failed = !got || (got.Value() < piece.size() && !file.Value().Close());
    return got && !failed ? got.Value() : 0;
  });

  // The end test follows each line, so an empty file still shows one (empty) line.
  do {
    const std::string line = reader.NextLine();
    if (failed) return;
    ++lineCounter;
    console.Write("      ");
    console.WriteLine(ConsoleGlyphs(line));
    if (lineCounter == TextPageLines) {
      PromptAndWait(machine);
      lineCounter = 0;
      console.Clear();
    }
  } while (!reader.AtEnd());
  if (failed) return;

  PromptAndWait(machine);
}

void ShowTextFile(platform::Machine& machine, const std::string& fileName) {
  const platform::Colour background =
      fileName == InstructionsFile ? InstructionsBackground : IntroductionBackground;
  ShowTextFile(machine, fileName, background);
}

}  // namespace screens
