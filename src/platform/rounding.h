// Conversion of reals to integers. Every real-to-integer step of the program goes through
// RoundToInt: halves are rounded away from zero, values beyond the int range saturate to
// INT_MIN/INT_MAX, and NaN gives 0, so no coordinate, however large, is undefined behaviour.
#pragma once

#include <climits>
#include <cmath>
#include <cstdint>

namespace platform {

// What std::round would give, in a few instructions: below 2^31 in size the part after the
// point, v less v truncated, is exact, and a half or more of it moves the truncation away from
// zero. The limits are the reals that round to INT_MAX and INT_MIN.
inline int RoundToInt(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483646.5) return INT_MAX;
  if (v <= -2147483647.5) return INT_MIN;
  const auto truncated = static_cast<std::int64_t>(v);
  const double fraction = v - static_cast<double>(truncated);
  return static_cast<int>(truncated + (fraction >= 0.5 ? 1 : 0) - (fraction <= -0.5 ? 1 : 0));
}

// Same rounding, saturating to a 16-bit range (the integers of the record and the screen).
inline int RoundToInt16(double v) {
  const int r = RoundToInt(v);
  return r > 32767 ? 32767 : (r < -32768 ? -32768 : r);
}

}  // namespace platform
