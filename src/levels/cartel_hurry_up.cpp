/*
 * Shows the hurry-up sign with its sound. One blink starts at creation, and alarms 60 steps apart
 * start the next; at the third, step 180, veces is 3 and the sign goes.
 */
#include "levels/cartel_hurry_up.hpp"

namespace brelvonda {

void cartel_hurry_up::blink() {
  tween_fade(1, 0, 30, rt::Ease::expo_in);
  tween_scale(1, 1, 0.6, 0.6, 30, rt::Ease::expo_in);
  tween_fade(0, 1, 30, rt::Ease::expo_out, 60);
  tween_scale(0.6, 0.6, 1, 1, 30, rt::Ease::expo_out, 60);
}

void cartel_hurry_up::create() {
  depth = -1000;
  sfx("snd_hurry_up");
  veces = 0;
  blink();
  set_alarm(0, 60);
}

void cartel_hurry_up::alarm0() {
  blink();
  veces += 1;
  if (veces < 3) {
    set_alarm(0, 60);
  } else {
    destroy();
  }
}

}  // namespace brelvonda
