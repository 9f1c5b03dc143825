/*
 * Turns the console's rows into plain lines and stores them, with the keys, in ScreenText.
 * SayConsole takes the whole text, ConsoleWords cuts it at each '\n', and WithoutLeaderDots
 * rewrites a row in one pass. No state is kept between calls.
 */
#include "platform/screen_words.h"

#include <cstddef>

#include "platform/console.h"
#include "platform/screen_text.h"

namespace platform {

namespace {

bool IsBlank(char c) {
  return c == ' ';
}

// A run of two or more dots that starts the line or follows a blank, and ends the line or is
// followed by a blank: the leader between a label and what it names.
bool IsLeaderAt(std::string_view line, std::size_t at, std::size_t& end) {
  // Only the first dot of a run can pass, so the dots in "3.14" and "Wait..." stay text.
  if (line[at] != '.' || (at > 0 && !IsBlank(line[at - 1]))) return false;
  end = at;
  while (end < line.size() && line[end] == '.') ++end;
  return end - at >= 2 && (end == line.size() || IsBlank(line[end]));
}

char Readable(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code < 32 || code > 126 ? '-' : c;
}

void TrimEnd(std::string& text) {
  while (!text.empty() && IsBlank(text.back())) text.pop_back();
}

}  // namespace

std::string WithoutLeaderDots(std::string_view line) {
  std::string out;
  bool leaderPending = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    std::size_t end = 0;
    if (IsLeaderAt(line, i, end)) {
      leaderPending = true;
      // The loop's ++i then lands just past the run.
      i = end - 1;
      continue;
    }
    if (IsBlank(line[i])) {
      if (!out.empty() && !IsBlank(out.back())) out.push_back(' ');
      continue;
    }
    // The colon waits for the next text, so a leader that ends the row leaves none: "A ... B" goes
    // from "A " to "A: B".
    if (leaderPending) {
      TrimEnd(out);
      if (!out.empty()) out += ": ";
      leaderPending = false;
    }
    out.push_back(Readable(line[i]));
  }
  TrimEnd(out);
  return out;
}

std::string ConsoleWords(std::string_view consoleText) {
  std::string out;
  while (!consoleText.empty()) {
    const std::size_t end = consoleText.find('\n');
    const std::string line = WithoutLeaderDots(consoleText.substr(0, end));
    if (!line.empty()) out += line + '\n';
    // Without this stop, end + 1 would wrap to 0 and the last row would repeat forever.
    if (end == std::string_view::npos) break;
    consoleText.remove_prefix(end + 1);
  }
  return out;
}

void SayConsole(ScreenText& said, const Console& console, std::string_view keys,
                std::string_view selected) {
  std::string text = ConsoleWords(console.Text());
  if (!selected.empty()) {
    const std::size_t firstLineEnd = text.find('\n');
    // No '\n' means the text is empty, since ConsoleWords ends its lines with one; the selection
    // then stands alone.
    const std::size_t at = firstLineEnd == std::string::npos ? text.size() : firstLineEnd + 1;
    text.insert(at, "selected: " + std::string(selected) + "\n");
  }
  said.SetDescription(text);
  said.SetKeys(keys);
}

}  // namespace platform
