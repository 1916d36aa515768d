/*
 * Swaps a caught falling piece for a held shot with the same frame, and settles what a shot does
 * at the top limit, a ball or a blocking piece: it attaches, or clears the column.
 */
#include "field/moving.hpp"

#include "field/attach.hpp"
#include "field/bola.hpp"
#include "field/furniture.hpp"
#include "field/pieces.hpp"

namespace brelvonda {

// The catch: the falling piece becomes the shot in the launcher.
void bola_cayendo::collision_player(player& p) {
  Globals& gl = g();
  const double f = image_index;
  auto& shot = world().create<disparo>(p.x, p.y);
  shot.image_index = f;
  // Zero speed makes flying() false, so the shot counts as held.
  shot.vspeed = 0;
  auto& trail = world().create<estela_abajo>(p.x, p.y + 24);
  trail.image_speed = 0;
  trail.image_index = f;
  trail.visible = false;
  // The turn passes to shooting and the press lock opens, so the next tap can fire.
  gl.turno = gl.disparar;
  gl.pulsado = false;
  p.tween_scale(1, 1, 1.15, 1.15, 1, rt::Ease::back_out);
  p.tween_scale(1.15, 1.15, 1, 1, 1, rt::Ease::back_out, 2);
  world().destroy_all<estela_arriba>();
  destroy();
}

void disparo::collision_limite_arriba(limite_arriba&) {
  attach_top(*this);
}

void disparo::collision_bola(bola& b) {
  // Frame 18 still attaches below the ball; 19 and up clear the column.
  if (image_index < 19) {
    attach_below(*this, b);
    return;
  }
  clear_column(b);
}

void disparo::collision_roca(roca& r) {
  attach_below(*this, r);
}
void disparo::collision_base_izquierda(base_rayo_izquierda& b) {
  attach_below(*this, b);
}
void disparo::collision_base_derecha(base_rayo_derecha& b) {
  attach_below(*this, b);
}

}  // namespace brelvonda
