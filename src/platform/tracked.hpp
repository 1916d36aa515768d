// A field of an instance whose every write is counted: the world's cell index is only trusted
// while no position or collision sprite has been written since it was built.
#pragma once

#include <cstdint>

namespace rt {

// Writes of tracked fields on this thread (a world steps on one thread).
inline thread_local std::uint64_t tracked_writes = 0;

template <class T>
class Tracked {
 public:
  Tracked(T v = T()) : v_(v) {}  // NOLINT: reads and writes like the plain value
  Tracked(const Tracked& o) : v_(o.v_) {}
  operator T() const { return v_; }
  T get() const { return v_; }
  Tracked& operator=(T v) {
    v_ = v;
    ++tracked_writes;
    return *this;
  }
  Tracked& operator=(const Tracked& o) { return *this = o.v_; }
  Tracked& operator+=(T d) { return *this = v_ + d; }
  Tracked& operator-=(T d) { return *this = v_ - d; }
  Tracked& operator*=(T d) { return *this = v_ * d; }
  Tracked& operator/=(T d) { return *this = v_ / d; }
  Tracked& operator++() { return *this = v_ + 1; }
  Tracked& operator--() { return *this = v_ - 1; }

 private:
  T v_;
};

}  // namespace rt
