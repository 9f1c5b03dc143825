#include "screens/text_pages.h"

#include <algorithm>
#include <optional>

#include "platform/console.h"
#include "platform/machine.h"
#include "platform/screen_words.h"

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

TextLineReader::TextLineReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {
  end_ = static_cast<std::size_t>(std::find(bytes.begin(), bytes.end(), CtrlZ) - bytes.begin());
}

std::string TextLineReader::NextLine() {
  std::string line;
  while (position_ < end_) {
    const std::uint8_t c = bytes_[position_++];
    if (c == LineFeed) break;
    if (c == CarriageReturn) {
      if (position_ < end_ && bytes_[position_] == LineFeed) ++position_;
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

  const platform::Result<std::vector<std::uint8_t>> bytes = machine.files.ReadAll(fileName);
  if (!bytes) return;
  TextLineReader reader(bytes.Value());

  // The end test follows each line, so an empty file still shows one (empty) line.
  do {
    ++lineCounter;
    console.Write("      ");
    console.WriteLine(ConsoleGlyphs(reader.NextLine()));
    if (lineCounter == TextPageLines) {
      PromptAndWait(machine);
      lineCounter = 0;
      console.Clear();
    }
  } while (!reader.AtEnd());

  PromptAndWait(machine);
}

void ShowTextFile(platform::Machine& machine, const std::string& fileName) {
  const platform::Colour background =
      fileName == InstructionsFile ? InstructionsBackground : IntroductionBackground;
  ShowTextFile(machine, fileName, background);
}

}  // namespace screens
