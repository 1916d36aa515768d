/*
 * Puts a bola with the vertical-bomb look in its own place as soon as it is created, then destroys
 * itself.
 */
#include "field/bomba_vertical.hpp"

#include "field/bola.hpp"

namespace brelvonda {

void bomba_vertical::create() {
  bola& b = world().create<bola>(x, y);
  b.sprite_index = world().sprite("spr_bomba_vertical");
  // bola::create sets image_speed to 0, so the animation is turned on afterwards.
  b.image_speed = 0.5;
  destroy();
}

}  // namespace brelvonda
