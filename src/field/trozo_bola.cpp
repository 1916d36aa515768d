#include "field/trozo_bola.hpp"

namespace brelvonda {

void trozo_bola::create() {
  // Of the four fragments of a burst only the first finds the explosion silent.
  if (sound_on() && !world().audio().is_playing("snd_explosion")) {
    world().audio().play("snd_explosion");
    if (g().is_arcade()) hooks(world()).screen_flash(world());
  }
  rt::Random& r = world().random();
  depth = -10;
  image_speed = 0;
  gravity = 0.8;
  gravity_direction = 270;
  vspeed = r.real(-15, -10);
  hspeed = r.real(-10, 10);
  angulo = r.integer(-10, 10);
}

void trozo_bola::step() {
  if (y > 900) {
    destroy();
    return;
  }
  image_angle += angulo;
}

}  // namespace brelvonda
