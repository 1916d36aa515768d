// A field of an instance whose every write is counted, so that what the world keeps about the
// instances can be trusted while nothing of the kind has been written since it was made:
// - the cell index, while no position or collision sprite has been written;
// - the list of instances that move, while no speed or gravity (and no position of zero, see
//   below) has been written;
// - the list of instances whose frame advances, while no animation speed has been written.
#pragma once

#include <cstdint>

namespace rt {

// Writes on this thread (a world steps on one thread), by what they may change.
inline thread_local std::uint64_t tracked_writes = 0;    // a collision box
inline thread_local std::uint64_t motion_writes = 0;     // whether an instance moves
inline thread_local std::uint64_t animation_writes = 0;  // whether its frame advances

namespace writes {
struct Box {
  template <class T>
  static void count(T) {
    ++tracked_writes;
  }
};
// A position written as zero counts for motion too: a -0 that adding a speed of +0 makes +0
// is a change the motion of a resting instance still makes.
struct Position {
  static void count(double v) {
    ++tracked_writes;
    if (v == 0) ++motion_writes;
  }
};
struct Motion {
  static void count(double) { ++motion_writes; }
};
struct Animation {
  static void count(double) { ++animation_writes; }
};
}  // namespace writes

template <class T, class Writes = writes::Box>
class Tracked {
 public:
  Tracked(T v = T()) : v_(v) {}  // NOLINT: reads and writes like the plain value
  Tracked(const Tracked& o) : v_(o.v_) {}
  operator T() const { return v_; }
  T get() const { return v_; }
  Tracked& operator=(T v) {
    v_ = v;
    Writes::count(v);
    return *this;
  }
  // A write its caller counts: a phase that writes many adds them to the count once.
  void set_uncounted(T v) { v_ = v; }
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
