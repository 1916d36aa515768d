#include "field/rayo.hpp"

#include "field/beam_hit.hpp"
#include "field/geometry.hpp"

namespace brelvonda {

void base_rayo_izquierda::create() {
  image_speed = 0;
  set_alarm(0, 1);
}

void base_rayo_izquierda::alarm0() {
  world().create<rayo>(0, 0);
  set_alarm(0, 105);
}

void rayo::create() {
  depth = -4;
  alfa = 1;
}

// Drawn from the bases' positions every step, so it follows them down with the field.
void rayo::draw_end() {
  rt::World& w = world();
  alfa -= 1.0 / 30;
  const base_rayo_izquierda* left = w.first<base_rayo_izquierda>();
  const base_rayo_derecha* right = w.first<base_rayo_derecha>();
  // A beam needs both bases; one that has lost either goes.
  if (alfa < 0 || !left || !right) {
    destroy();
    return;
  }
  rt::Canvas& c = w.canvas();
  if (c.active()) {
    c.set_blend(rt::Blend::additive);
    c.set_alpha(alfa);
    for (double px = left->x; px < right->x; px += 2) {
      c.circle_colour(px, left->y, 5, rt::c_red, rt::c_black);
    }
    c.set_blend(rt::Blend::normal);
    c.set_alpha(1);
  }
  if (alfa < 0.34) return;
  // Only the cells strictly between the bases: a base's own column is safe.
  for (double px = left->x + grid::cell; px < right->x; px += grid::cell) {
    beam_crosses(w, px, left->y);
  }
}

}  // namespace brelvonda
