// The one judge of what a whole, valid function set is, for records that arrive from outside the
// program (a file loaded into the browser's folder, a set carried by a link). A record passes when
// it is exactly one record long and keeps every invariant the program's editors keep: each choice
// (form, combination, coordinate system) names one, every trigonometric name is one of the seven,
// every name field holds at most ten characters, every power is a whole numerator and a non-zero
// whole denominator of at most one digit, and every real is finite and within the range its editor
// admits (constants below 10000 in magnitude, a base above 0 and below 20, the plot parameters as
// the plot-parameter editor stores them). Pure: no files, no machine.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/result.h"

namespace document {

// Ok, or the first fault found, in words ("G's Polynomial form: the power p3 has the
// denominator 0").
platform::Status CheckFunctionSetRecord(std::span<const std::uint8_t> bytes);

// Ok for a set's file name as the program makes them: one to eight characters, a letter first,
// then letters, digits or underscores, then ".TPW" (letters in either case).
platform::Status CheckSetFileName(std::string_view name);

}  // namespace document
