// A field of an instance whose every write is told, so that what the world keeps about the
// instances can be trusted while nothing of the kind has been written since it was made:
// - the cell index, told which instance's position or collision sprite was written (see
//   placement.hpp);
// - the list of instances that move, told which instance's speed or gravity was written, and
//   made again while no position of zero has been written;
// - the list of instances whose frame advances, told which instance's animation speed was
//   written;
// - the draw orders, in order while no depth has been written.
#pragma once

#include <cstdint>

#include "platform/types.hpp"

namespace rt {

// Writes on this thread (a world steps on one thread), by what they may change.
inline thread_local std::uint64_t motion_writes = 0;  // positions of zero (see placement.hpp)
inline thread_local std::uint64_t depth_writes = 0;   // where it is drawn

template <class T, class Writes>
class Tracked;

namespace writes {
// The speeds and the gravity (placement.hpp).
struct SpeedX {
  static void count(Tracked<double, SpeedX>& f, double v);
};
struct SpeedY {
  static void count(Tracked<double, SpeedY>& f, double v);
};
struct Gravity {
  static void count(Tracked<double, Gravity>& f, double v);
};
struct AnimationSpeed {
  static void count(Tracked<double, AnimationSpeed>& f, double v);
};
struct Depth {
  static void count(Tracked<int, Depth>&, int) { ++depth_writes; }
};
// The fields of a placement (placement.hpp).
struct PlacedX {
  static void count(Tracked<double, PlacedX>& f, double v);
};
struct PlacedY {
  static void count(Tracked<double, PlacedY>& f, double v);
};
struct PlacedSprite {
  static void count(Tracked<SpriteId, PlacedSprite>& f, SpriteId v);
};
struct PlacedMask {
  static void count(Tracked<SpriteId, PlacedMask>& f, SpriteId v);
};
}  // namespace writes

template <class T, class Writes>
class Tracked {
 public:
  Tracked(T v = T()) : v_(v) {}  // NOLINT: reads and writes like the plain value
  Tracked(const Tracked& o) : v_(o.v_) {}
  operator T() const { return v_; }
  T get() const { return v_; }
  Tracked& operator=(T v) {
    v_ = v;
    Writes::count(*this, v);
    return *this;
  }
  // A write whose caller tells what it must itself (a phase that writes many).
  void set_untold(T v) { v_ = v; }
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
