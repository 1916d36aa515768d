/*
 * Counts contador down by one on an alarm that re-arms itself every 60 steps, and destroys the
 * clock at zero, 1200 steps in.
 */
#include "levels/reloj_score.hpp"

#include "core/number_text.hpp"

namespace brelvonda {

void reloj_score::create() {
  depth = -6;
  contador = 20;
  set_alarm(0, 60);
}

void reloj_score::alarm0() {
  contador -= 1;
  if (contador <= 0) {
    destroy();
    return;
  }
  set_alarm(0, 60);
}

void reloj_score::draw() {
  rt::Canvas& c = world().canvas();
  if (!c.active()) return;
  c.set_font(g().fuente_reloj_score);
  c.text(x, y + 15, decimal(contador));
}

}  // namespace brelvonda
