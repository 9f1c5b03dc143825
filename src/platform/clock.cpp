#include "platform/clock.h"

namespace platform {

// SplitMix64: a 64-bit state advanced by a fixed odd step and scrambled on output. Every seed,
// zero included, gives a full-period sequence of well-mixed values.
void Random::Seed(std::uint64_t seed) {
  state_ = seed;
}

double Random::Next() {
  state_ += 0x9E3779B97F4A7C15ull;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 53 bits, scaled by 2^-53, fill a double's fraction exactly: [0, 1), never 1.
  return static_cast<double>(z >> 11) * 0x1.0p-53;
}

}  // namespace platform
