#include "levels/barra.hpp"

#include "field/bola.hpp"
#include "field/groups.hpp"
#include "field/moving.hpp"
#include "fx/effects.hpp"
#include "hud/number_text.hpp"
#include "levels/panels_fwd.hpp"

namespace brelvonda {

void barra::fields(rt::Fields& out) const {
  out.put("t", t);
  out.put("t_resume", t_resume);
}

void barra::start_countdown() {
  const Globals& gl = g();
  t = gl.tiempo_barra * gl.mode.value_or(1);
  tween_scale(1, 1, 0, 1, t, rt::Ease::linear);
  set_alarm(0, t + 1);
}

void barra::create() {
  depth = -5;
  t_resume = 0;
  start_countdown();
}

void barra::alarm0() {
  if (world().exists<cartel_level_completed>()) return;
  const Globals& gl = g();
  rt::Random& r = world().random();
  for (double px = 24; px < 480; px += 48) {
    world().create<bola>(px, -24).image_index =
        r.integer(static_cast<int>(gl.mi.value_or(0)), static_cast<int>(gl.ma.value_or(0)));
  }
  set_alarm(1, 1);
}

void barra::alarm1() {
  for (const disparo* shot : world().all<disparo>()) {
    if (shot->flying()) {
      set_alarm(1, 5);
      return;
    }
  }
  for (rt::Instance* piece : world().all(rt::kind_id<objetos>())) {
    piece->tween_move(piece->x, piece->y, piece->x, piece->y + 48, 5, rt::Ease::linear);
  }
  set_alarm(2, 1);
}

void barra::alarm2() {
  Globals& gl = g();
  if (gl.is_arcade()) screen_flash(world());
  gl.tiempo_barra = 1200;
  start_countdown();
}

void barra::alarm3() {
  world().debug("resume all");
  world().resume_all_tweens();
  if (countdown_aside) {
    set_alarm(0, t_resume);
    countdown_aside = false;
  }
  world().debug("t_resume=" + decimal(t_resume));
}

// --- The operations other pieces call -----------------------------------------------------------

void restart_with_push(rt::World& world, const std::function<void()>& between) {
  // A freeze that runs ends here: its end went with the old bar, and nothing else would resume
  // the animations it paused.
  if (world.exists<reloj_score>()) {
    world.resume_all_tweens();
    world.destroy_all<reloj_score>();
  }
  world.destroy_all<barra>();
  if (between) between();
  world.create<barra>(13, 744).set_alarm(0, 1);
}

void freeze(rt::World& world) {
  barra* bar = world.first<barra>();
  if (!bar) return;
  if (bar->alarm(0) >= 0) {
    world.pause_all_tweens();
    bar->t_resume = bar->alarm(0);
    bar->countdown_aside = true;
    bar->set_alarm(0, -1);
  }
  reloj_score* clock = world.first<reloj_score>();
  if (!clock) {
    world.debug("seguir en 1200");
    bar->set_alarm(3, 1200);
    world.create<reloj_score>(0, 0);
  } else {
    const double a = bar->alarm(3) + 1200;
    bar->set_alarm(3, a);
    world.debug("seguir en " + decimal(a));
    clock->contador += 20;
  }
}

void hurry_up(rt::World& world) {
  world.create<cartel_hurry_up>(240, 753);
}

// --- Freeze clock and hurry-up sign -----------------------------------------------------------

void reloj_score::create() {
  depth = -6;
  x = 240;
  const barra* bar = world().first<barra>();
  y = (bar ? bar->y : 744) + 9;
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
