// Clock and random numbers. The clock gives the time of day from the host (real for the window
// program, virtual for the headless one) and pauses by whole milliseconds. Random numbers are
// uniform in [0, 1), from a generator seeded from the clock when the machine is made.
#pragma once

#include <cstdint>

#include "platform/host.h"

namespace platform {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }
  void Seed(std::uint64_t seed);
  double Next();  // uniform in [0, 1)

 private:
  std::uint64_t state_ = 0;
};

// Hundredths of a second since midnight.
inline long HundredthsOfDay(const TimeOfDay& t) {
  return ((t.hours * 60L + t.minutes) * 60L + t.seconds) * 100L + t.hundredths;
}

}  // namespace platform
