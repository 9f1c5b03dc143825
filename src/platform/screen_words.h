// Screen words: the plain-text forms that screens put into ScreenText (screen_text.h). A line
// of the console loses its leader dots ("Edit F(x) ....... F" reads "Edit F(x): F"), its
// surrounding blanks and the blank runs inside it; glyphs outside ASCII (the bullets of the
// help pages) read as "-".
#pragma once

#include <string>
#include <string_view>

namespace platform {

class Console;
class ScreenText;

// The keys of a page that waits for Enter.
constexpr std::string_view ContinueKeys = "Enter: continue\n";

// One line as it is read: leader dots (a run of two or more dots between blanks, or ending the
// line) become ": " between texts and vanish at the end; blanks are trimmed and runs of them
// made one.
std::string WithoutLeaderDots(std::string_view line);

// The console's text (rows ending in '\n') as lines to read, each as WithoutLeaderDots makes
// it, blank rows left out; the lines end in '\n'.
std::string ConsoleWords(std::string_view consoleText);

// A text screen says what its console shows, and its keys; a highlighted item is named on a
// line "selected: " after the first line.
void SayConsole(ScreenText& said, const Console& console, std::string_view keys,
                std::string_view selected = {});

}  // namespace platform
