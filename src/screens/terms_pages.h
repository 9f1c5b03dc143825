// Terms-of-use pages: two fixed pages on the 80 x 25 console, white on blue, each of 24 lines
// written after eight blanks and confirmed with Enter. Page 1 carries the name and version, the
// copyright notice and the terms of use and distribution (a summary of the licence in LICENSE);
// page 2 introduces the exercises and gives two samples. No file is read.
#pragma once

#include <string_view>

namespace platform {
class Machine;
}

namespace screens {

inline constexpr int TermsPageCount = 2;
inline constexpr int TermsPageLineCount = 24;
// Longest line of a page. Eight blanks and 72 characters would fill the row, and the console
// then wraps before the line end adds its own, so a line stays one shorter.
inline constexpr int TermsLineLength = 71;

// Shows page 1, waits for Enter, shows page 2 on a cleared screen, waits for Enter. What is
// typed before Enter is echoed on line 25 and ignored. The screen keeps its last contents.
void ShowTermsPages(platform::Machine& machine);

}  // namespace screens
