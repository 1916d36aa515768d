// The fields that decide an instance's collision box. A write of one tells the cell index
// that watches the instance, once until the index has looked at it again, so the index only
// looks at the instances written since it last answered (see cell_index.hpp). And those that
// set it going, which tell its world that it may move.
#pragma once

#include <cstddef>

#include "platform/tracked.hpp"
#include "platform/types.hpp"

namespace rt {

class CellIndex;

// Standard layout, so that a field finds the placement it is part of by its offset.
struct Placement {
  Placement() = default;
  Placement(const Placement&) = delete;
  Placement& operator=(const Placement&) = delete;

  Tracked<double, writes::PlacedX> x = 0;
  Tracked<double, writes::PlacedY> y = 0;
  Tracked<SpriteId, writes::PlacedSprite> sprite_index = -1;
  // The sprite whose box collides; -1: the sprite's own.
  Tracked<SpriteId, writes::PlacedMask> mask_index = -1;
  // The index that watches this instance (none until its kind is asked about), and whether
  // it has been told of a write it has not looked at yet.
  struct Watch {
    CellIndex* index = nullptr;
    bool told = false;
  } watch;

  void written() {
    if (watch.index && !watch.told) tell();
  }

 private:
  void tell();  // in cell_index.cpp
};

// The fields that set an instance going. A write of a speed or the gravity puts the instance on
// its world's list of those that may move, one of the animation speed on that of those whose
// frame may advance, unless it is there already; the motion and the frames take it off when it
// rests. Standard layout, as a placement.
struct Going {
  Going() = default;
  Going(const Going&) = delete;
  Going& operator=(const Going&) = delete;

  Tracked<double, writes::SpeedX> hspeed = 0;
  Tracked<double, writes::SpeedY> vspeed = 0;
  Tracked<double, writes::Gravity> gravity = 0;
  Tracked<double, writes::AnimationSpeed> image_speed = 1;

  void may_move();     // in world.cpp
  void may_animate();  // in world.cpp
};

namespace writes {
// The field lies at that offset inside its going fields.
template <class T>
void moving(T& field, std::size_t offset) {
  reinterpret_cast<Going*>(reinterpret_cast<char*>(&field) - offset)->may_move();
}
inline void SpeedX::count(Tracked<double, SpeedX>& f, double) {
  moving(f, offsetof(Going, hspeed));
}
inline void SpeedY::count(Tracked<double, SpeedY>& f, double) {
  moving(f, offsetof(Going, vspeed));
}
inline void Gravity::count(Tracked<double, Gravity>& f, double) {
  moving(f, offsetof(Going, gravity));
}
inline void AnimationSpeed::count(Tracked<double, AnimationSpeed>& f, double) {
  reinterpret_cast<Going*>(reinterpret_cast<char*>(&f) - offsetof(Going, image_speed))
      ->may_animate();
}
// The field lies at that offset inside its placement.
template <class T>
void placed(T& field, std::size_t offset) {
  reinterpret_cast<Placement*>(reinterpret_cast<char*>(&field) - offset)->written();
}
// A position written as zero counts for motion too: a -0 that adding a speed of +0 makes +0
// is a change the motion of a resting instance still makes.
inline void PlacedX::count(Tracked<double, PlacedX>& f, double v) {
  if (v == 0) ++motion_writes;
  placed(f, offsetof(Placement, x));
}
inline void PlacedY::count(Tracked<double, PlacedY>& f, double v) {
  if (v == 0) ++motion_writes;
  placed(f, offsetof(Placement, y));
}
inline void PlacedSprite::count(Tracked<SpriteId, PlacedSprite>& f, SpriteId) {
  placed(f, offsetof(Placement, sprite_index));
}
inline void PlacedMask::count(Tracked<SpriteId, PlacedMask>& f, SpriteId) {
  placed(f, offsetof(Placement, mask_index));
}
}  // namespace writes

}  // namespace rt
