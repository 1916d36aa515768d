/*
 * Chains four fades to a thunder sound, then destroys itself.
 */
#include "fx/relamapgo_y_trueno.hpp"

namespace brelvonda {

void relamapgo_y_trueno::create() {
  depth = -850;
  sfx("snd_trueno");
  // Each fade waits for the one before: steps 0 to 10, 11 to 16, 17 to 32, 33 to 38, then the
  // alarm at 39.
  tween_fade(1, 0, 10, rt::Ease::back_out);
  tween_fade(0, 1, 5, rt::Ease::back_out, 11);
  tween_fade(1, 0, 15, rt::Ease::back_out, 17);
  tween_fade(0, 1, 5, rt::Ease::back_out, 33);
  set_alarm(0, 39);
}

void relamapgo_y_trueno::alarm0() {
  destroy();
}

}  // namespace brelvonda
