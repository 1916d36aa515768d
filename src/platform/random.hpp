// The one random generator of a world. Its sequence depends only on the seed, on every platform,
// so a seed and an input script replay a game bit for bit.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace rt {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { reseed(seed); }
  void reseed(std::uint64_t seed);
  std::uint64_t seed() const { return seed_; }

  // A whole number in [a, b], both ends included (the ends may come in either order).
  int integer(int a, int b);
  // A real number in [a, b).
  double real(double a, double b);
  // One of the values, each with the same chance.
  template <class T>
  T choose(std::initializer_list<T> values) {
    const int i = integer(0, static_cast<int>(values.size()) - 1);
    return *(values.begin() + i);
  }
  std::uint64_t next();

 private:
  std::uint64_t seed_ = 0;
  std::uint64_t s_[4] = {};
};

}  // namespace rt
