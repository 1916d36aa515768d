/*
 * Produces a repeatable stream of 64-bit numbers from a seed and maps it to whole and real ranges.
 * reseed fills s_ through splitmix, and integer and real both draw from next(), so a call to
 * either shifts what later calls get.
 */
#include "platform/random.hpp"

namespace rt {

namespace {
std::uint64_t splitmix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::reseed(std::uint64_t seed) {
  seed_ = seed;
  // Successive splitmix outputs differ, so even seed 0 can't leave s_ all zero, a state next()
  // would never get out of.
  std::uint64_t x = seed;
  for (auto& s : s_)
    s = splitmix(x);
}

// xoshiro256**: fast, and identical wherever a 64-bit integer is.
std::uint64_t Random::next() {
  const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

int Random::integer(int a, int b) {
  if (b < a) {
    const int t = a;
    a = b;
    b = t;
  }
  // Widened to 64 bits before subtracting, as b - a can overflow an int: the full int range gives
  // a span of 2^32.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a) + 1;
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t r = next();
  while (r >= limit)
    r = next();
  return static_cast<int>(a + static_cast<std::int64_t>(r % span));
}

double Random::real(double a, double b) {
  const double unit = static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
  return a + (b - a) * unit;
}

}  // namespace rt
