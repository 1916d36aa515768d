/*
 * Sets a ball up, plays its pulse and tells a vertical bomb from a plain ball by its sprite.
 */
#include "field/bola.hpp"

namespace brelvonda {

void bola::create() {
  image_speed = 0;
  vspeed = g().vel_bolas;
}

void bola::alarm1() {
  tween_scale(1, 1, 1.2, 1.2, 2, rt::Ease::back_out);
  // The delay of 4 lets the growth, which takes 2, finish first.
  tween_scale(1.2, 1.2, 1, 1, 2, rt::Ease::back_out, 4);
}

bool bola::is_vertical_bomb() const {
  // Without the first test, a ball with no sprite could match the negative id of a failed lookup.
  return sprite_index >= 0 && sprite_index == world().sprite("spr_bomba_vertical");
}

}  // namespace brelvonda
