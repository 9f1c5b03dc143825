// The step of the text pages that the tests reach on their own (see text_pages.h).
#pragma once

#include <string>
#include <string_view>

namespace screens {

// The line as the console shows it: every byte a glyph of the PC character set. The few codes
// the console would act on as controls (bell, backspace, line feed, carriage return) are
// replaced by the glyphs that look most like their own.
std::string ConsoleGlyphs(std::string_view line);

}  // namespace screens
