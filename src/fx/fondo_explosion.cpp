/*
 * Starts a five-step fade and removes itself one step after it ends.
 */
#include "fx/fondo_explosion.hpp"

namespace brelvonda {

void fondo_explosion::create() {
  depth = -800;
  tween_fade(1, 0, 5, rt::Ease::linear);
  set_alarm(0, 6);
}

void fondo_explosion::alarm0() {
  destroy();
}

}  // namespace brelvonda
