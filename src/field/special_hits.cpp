// What a shot does to the penalty pieces: the bomb, the shuffle, the time piece and hyper speed.
#include "field/bola.hpp"
#include "field/match.hpp"
#include "field/moving.hpp"
#include "field/pieces.hpp"
#include "fx/effects.hpp"
#include "hud/number_text.hpp"
#include "hud/popups.hpp"
#include "levels/barra.hpp"
#include "levels/init.hpp"

namespace brelvonda {

void disparo::used_up() {
  Globals& gl = g();
  gl.turno = gl.recoger;
  world().destroy_all<estela_abajo>();
}

void disparo::collision_bomba(bomba& b) {
  rt::World& w = world();
  g().pulsado = false;
  sfx_once("sonido_bomba");
  penalty_popup(w, b.x, b.y);
  used_up();
  b.destroy();
  particle_burst(w, x, y);
  // Only the running score counts here, not points still on their way.
  if (g().score == 0) restart_with_push(w);
  destroy();
}

void disparo::collision_mezclar(mezclar& m) {
  rt::World& w = world();
  rt::Random& r = w.random();
  if (sound_on()) {
    const std::string demon = "snd_demon" + decimal(r.integer(1, 5));
    if (!w.audio().is_playing(demon)) w.audio().play(demon);
  }
  // Every end value is a whole number of turns, so each ball ends upright.
  for (bola* b : w.all<bola>()) {
    b->tween_rotate(0, r.choose<double>({-2520, -720, -360, 360, 720, 1080, 1440}), 60,
                    rt::Ease::linear);
  }
  if (class init* controller = w.first<class init>()) {
    controller->veces_mezclado = 0;
    controller->set_alarm(1, 1);
  }
  g().pulsado = false;
  debris_burst(w, x, y, image_index);
  penalty_popup(w, m.x, m.y);
  used_up();
  m.destroy();
  destroy();
}

void disparo::collision_tiempo(tiempo& t) {
  rt::World& w = world();
  g().pulsado = false;
  debris_burst(w, x, y, image_index);
  freeze(w);
  penalty_popup(w, t.x, t.y);
  debris_burst(w, x, y, image_index);
  used_up();
  t.destroy();
  destroy();
}

void disparo::collision_hipervelocidad(hipervelocidad& h) {
  rt::World& w = world();
  g().pulsado = false;
  debris_burst(w, x, y, image_index);
  penalty_popup(w, h.x, h.y);
  used_up();
  h.destroy();
  // The new bar is made with the shortened period; its first push sets it back.
  restart_with_push(w, [&w] {
    globals(w).tiempo_barra *= 0.66;
    screen_flash(w);
  });
  hurry_up(w);
  destroy();
}

}  // namespace brelvonda
