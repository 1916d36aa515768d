// A small fixed-seed generator for art: the same looks on every run, and nothing shared with the
// game's own randomness.
#pragma once

#include <cstdint>

namespace art {

class ArtRandom {
 public:
  explicit ArtRandom(std::uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}
  // A real in [0, 1).
  float unit() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return float(state_ >> 8) / 16777216.0f;
  }
  float range(float lo, float hi) { return lo + (hi - lo) * unit(); }

 private:
  std::uint32_t state_;
};

}  // namespace art
