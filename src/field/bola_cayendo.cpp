#include "field/bola_cayendo.hpp"

#include <cmath>

#include "field/agujero_de_gusano.hpp"
#include "field/disparo.hpp"
#include "field/estela.hpp"
#include "field/falling_piece.hpp"
#include "field/geometry.hpp"
#include "field/player.hpp"
#include "field/turn.hpp"

namespace brelvonda {

rt::Instance& make_falling_piece(rt::World& world, double x, double y, double frame) {
  auto& falling = world.create<bola_cayendo>(x, y);
  falling.image_index = frame;
  falling.vspeed = std::fabs(globals(world).vel_disparo);
  return falling;
}

// The catch: the falling piece becomes the shot in the launcher.
void bola_cayendo::collision_player(player& p) {
  const double f = image_index;
  auto& shot = world().create<disparo>(p.x, p.y);
  shot.image_index = f;
  shot.vspeed = 0;
  auto& trail = world().create<estela_abajo>(p.x, p.y + grid::half_cell);
  trail.image_speed = 0;
  trail.image_index = f;
  trail.visible = false;
  ready_to_shoot(world());
  p.tween_scale(1, 1, 1.15, 1.15, 1, rt::Ease::back_out);
  p.tween_scale(1.15, 1.15, 1, 1, 1, rt::Ease::back_out, 2);
  world().destroy_all<estela_arriba>();
  destroy();
}

// A falling piece passes even when the cell below the partner is taken, but only on its way
// back to the launcher: a wormhole that a push brings down across the piece's way must not send
// it off to a column where nothing would ever catch it.
void bola_cayendo::pass_wormhole(rt::Instance* partner) {
  if (!partner) return;
  const player* launcher = world().first<player>();
  if (launcher && !rt::approx_eq(partner->x, launcher->x)) return;
  hooks(world()).screen_flash(world());
  x = partner->x;
  y = partner->y + grid::cell;
  for (auto* trail : world().all<estela_arriba>())
    trail->visible = false;
}

void bola_cayendo::collision_agujero1(agujero_de_gusano1&) {
  pass_wormhole(world().first<agujero_de_gusano2>());
}
void bola_cayendo::collision_agujero2(agujero_de_gusano2&) {
  pass_wormhole(world().first<agujero_de_gusano1>());
}

}  // namespace brelvonda
