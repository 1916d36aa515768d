#include "field/multirayo.hpp"

#include "field/bola.hpp"
#include "field/chequea_colisiones.hpp"
#include "field/lightning.hpp"
#include "field/turn.hpp"

namespace brelvonda {

void multirayo::alarm0() {
  sfx_once("snd_electricidad");
  drawing = true;
  set_alarm(1, 60);
}

// The struck set is taken afresh every step: balls that take the colour join it.
void multirayo::draw_end() {
  if (!drawing) return;
  rt::World& w = world();
  rt::Canvas& c = w.canvas();
  // The bolts have their own colour; the texts drawn after them keep the shared one.
  const rt::Colour shared = c.colour();
  c.set_colour(rt::c_cyan);
  for (const bola* b : w.all<bola>()) {
    if (b->shown_frame() == im_index_a_destruir) {
      lightning_bolt(c, w.random(), x, y, b->x, b->y, 10, 25, 1, 15);
    }
  }
  c.set_colour(shared);
}

void multirayo::alarm1() {
  rt::World& w = world();
  for (bola* b : w.all<bola>()) {
    if (b->shown_frame() != im_index_a_destruir) continue;
    hooks(w).points_popup(w, b->x, b->y);
    b->destroy();
  }
  if (auto* checker = w.first<chequea_colisiones>()) {
    checker->total_conectadasv = 0;
    checker->total_conectadas = 0;
    checker->set_alarm(1, 1);
  }
  hooks(w).particle_burst(w, x, y);
  if (sound_on()) {
    stop_sound("snd_electricidad");
    w.audio().play("snd_explosion");
    if (g().is_arcade()) hooks(w).screen_flash(w);
  }
  end_turn(w);
  destroy();
}

}  // namespace brelvonda
