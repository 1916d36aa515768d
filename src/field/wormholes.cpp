// Wormholes and the spring: they send the piece on, or back, and keep it in play.
#include "field/bola.hpp"
#include "field/groups.hpp"
#include "field/moving.hpp"
#include "field/pieces.hpp"
#include "fx/effects.hpp"

namespace brelvonda {

bola_cayendo& disparo::fall_back() {
  auto& falling = world().create<bola_cayendo>(x, y);
  falling.image_index = image_index;
  falling.vspeed = std::abs(g().vel_disparo);
  world().destroy_all<estela_abajo>();
  destroy();
  return falling;
}

// Input stays locked and the turn stays shoot: the flight goes on, or the piece comes back.
void disparo::pass_wormhole(rt::Instance* partner) {
  rt::World& w = world();
  if (!w.exists<muelle>()) screen_flash(w);
  // A wormhole without its partner lets nothing through: the piece comes back.
  if (partner && !w.at_point<bola>(partner->x, partner->y - 48)) {
    x = partner->x;
    y = partner->y - 48;
    for (auto* trail : w.all<estela_abajo>())
      trail->visible = false;
    return;
  }
  sfx("snd_agujero_de_gusano");
  fall_back();
}

void disparo::collision_agujero1(agujero_de_gusano1&) {
  pass_wormhole(world().first<agujero_de_gusano2>());
}
void disparo::collision_agujero2(agujero_de_gusano2&) {
  pass_wormhole(world().first<agujero_de_gusano1>());
}

// A falling piece always passes, even when the cell below the partner is taken.
void bola_cayendo::pass_wormhole(rt::Instance* partner) {
  if (!partner) return;
  screen_flash(world());
  x = partner->x;
  y = partner->y + 48;
  for (auto* trail : world().all<estela_arriba>())
    trail->visible = false;
}

void bola_cayendo::collision_agujero1(agujero_de_gusano1&) {
  pass_wormhole(world().first<agujero_de_gusano2>());
}
void bola_cayendo::collision_agujero2(agujero_de_gusano2&) {
  pass_wormhole(world().first<agujero_de_gusano1>());
}

void disparo::collision_muelle(muelle&) {
  rt::World& w = world();
  stop_sound("snd_disparar_o_recoger");
  sfx("snd_muelle");
  if (!w.exists<agujero_de_gusano1>()) screen_flash(w);
  const double frame = image_index, tx = x, ty = y - 24;
  fall_back();
  auto& trail = w.create<estela_arriba>(tx, ty);
  trail.image_index = frame;
  trail.image_speed = 0;
  trail.visible = true;
  trail.vspeed = 36;
}

}  // namespace brelvonda
