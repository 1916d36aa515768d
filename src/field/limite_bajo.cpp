#include "field/furniture.hpp"
#include "fx/effects.hpp"
#include "levels/barra.hpp"
#include "levels/panels.hpp"

namespace brelvonda {

// A field piece on the bottom line fails the level, once. This acts even while the
// level-completed panel shows: a push that began before completion can still bring a piece
// down here.
void limite_bajo::collision_objetos(rt::Instance&) {
  rt::World& w = world();
  if (w.exists<cartel_level_failed>()) return;
  screen_flash(w);
  w.create<cartel_level_failed>(960, 427);
  w.destroy_all<barra>();
  if (player* p = w.first<player>()) {
    p->visible = false;
    particle_burst(w, p->x, p->y);
  }
}

}  // namespace brelvonda
