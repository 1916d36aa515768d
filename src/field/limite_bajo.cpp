#include "field/limite_bajo.hpp"

#include "field/geometry.hpp"

namespace brelvonda {

void limite_bajo::create() {
  x = 0;
  y = grid::bottom_line_y;
}

// A field piece on the bottom line fails the level, once. This acts even while the
// level-completed panel shows: a push that began before completion can still bring a piece
// down here.
void limite_bajo::collision_objetos(rt::Instance&) {
  rt::World& w = world();
  if (level_failed(globals(w).phase)) return;
  hooks(w).fail_level(w);
}

}  // namespace brelvonda
