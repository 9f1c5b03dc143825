// The texts of the terms pages, as the tests read them (see terms_pages.h).
#pragma once

#include <string_view>

namespace screens {

// Line n (1 to 24) of page 1 or 2; an empty text for any other page or line number.
std::string_view TermsPageLine(int page, int n);

}  // namespace screens
