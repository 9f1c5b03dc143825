// Conversion of reals to integers. Every real-to-integer step of the program goes through
// RoundToInt: halves are rounded away from zero, values beyond the int range saturate to
// INT_MIN/INT_MAX, and NaN gives 0, so no coordinate, however large, is undefined behaviour.
#pragma once

#include <climits>
#include <cmath>

namespace platform {

inline int RoundToInt(double v) {
  if (std::isnan(v)) return 0;
  const double r = std::round(v);  // std::round rounds halves away from zero
  if (r >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (r <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(r);
}

// Same rounding, saturating to a 16-bit range (the integers of the record and the screen).
inline int RoundToInt16(double v) {
  const int r = RoundToInt(v);
  return r > 32767 ? 32767 : (r < -32768 ? -32768 : r);
}

}  // namespace platform
