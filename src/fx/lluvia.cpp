#include "fx/lluvia.hpp"

namespace brelvonda {

// Rain falls behind the pieces, over the backdrop.
void lluvia::create() {
  depth = 5;
  rt::Random& r = world().random();
  hspeed = -3;
  vspeed = r.integer(15, 20);
  x = r.integer(0, world().room_width() + 50);
  y = r.integer(0, world().room_height());
}

void lluvia::draw() {
  rt::Canvas& c = world().canvas();
  if (c.active()) c.sprite(sprite_index, 0, x, y);
  if (y > world().room_height()) {
    x = world().random().integer(0, world().room_width() + 50);
    y = -20;
  }
}

}  // namespace brelvonda
