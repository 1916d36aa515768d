#include "fx/rayo_new_item.hpp"

#include "field/rayo.hpp"
#include "fx/effects.hpp"

namespace brelvonda {

// Drawn just behind the piece it marks.
void rayo_new_item::create() {
  depth = 1;
  // Beside the two laser bases the sparkle shows only its stream.
  if (world().exists<base_rayo_izquierda>()) sprite_index = world().sprite("spr_noone");
  activado = false;
  set_alarm(0, 45);
}

void rayo_new_item::alarm0() {
  activado = true;
}

void rayo_new_item::step() {
  if (activado) sparkle_stream(world(), x, y);
}

}  // namespace brelvonda
