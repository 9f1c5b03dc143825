// PLOTWELL_ASSERT(condition): what a caller must not pass. In the Debug and sanitizer builds a
// false condition prints the file, the line and the condition to standard error and aborts; in
// a Release build (NDEBUG) the condition is not evaluated and the code after it must stay safe
// on its own (the checked accessors clip or ignore, the fast ones trust their caller).
#pragma once

namespace platform {

[[noreturn]] void AssertionFailed(const char* condition, const char* file, int line);

}  // namespace platform

#ifdef NDEBUG
#define PLOTWELL_ASSERT(condition) static_cast<void>(0)
#else
#define PLOTWELL_ASSERT(condition) \
  ((condition) ? static_cast<void>(0) : ::platform::AssertionFailed(#condition, __FILE__, __LINE__))
#endif
