#include "levels/barra.hpp"

#include "core/number_text.hpp"
#include "field/bola.hpp"
#include "field/disparo.hpp"
#include "field/geometry.hpp"
#include "field/groups.hpp"
#include "fx/effects.hpp"
#include "levels/cartel_hurry_up.hpp"
#include "levels/reloj_score.hpp"

namespace brelvonda {

void barra::fields(rt::Fields& out) const {
  out.put("t", t);
  out.put("t_resume", t_resume);
  if (held) out.put("held", held);
}

void barra::start_countdown() {
  const Globals& gl = g();
  // The player's game speed stretches the period (x1 is the mode's own) or holds the bar.
  held = gl.game_speed == 0;
  t = gl.tiempo_barra * gl.mode_factor() * (held ? 1 : gl.game_speed);
  if (held) {
    image_xscale = 1;
    return;
  }
  tween_scale(1, 1, 0, 1, t, rt::Ease::linear);
  set_alarm(0, t + 1);
}

void barra::create() {
  depth = -5;
  t_resume = 0;
  start_countdown();
}

namespace {
// Whether the last push is still moving the field down.
bool push_landing(const rt::World& w) {
  for (const rt::Instance* piece : w.all(rt::kind_id<objetos>())) {
    if (piece->tweening(rt::TweenKind::move)) return true;
  }
  return false;
}

// Whether a row made by an earlier bar still waits on the entry row for its push.
bool row_waiting(const rt::World& w) {
  for (int k = 0; k < grid::columns; ++k) {
    if (w.at_point(rt::kind_id<objetos>(), grid::column_x(k), grid::entry_row_y)) return true;
  }
  return false;
}
}  // namespace

// One row enters at a time: the row of a restart waits until the last push has landed, and
// a row that an earlier bar left waiting on the entry row is the one this bar pushes in.
void barra::alarm0() {
  if (level_completed(g().phase)) return;
  if (push_landing(world())) {
    set_alarm(0, 1);
    return;
  }
  if (!row_waiting(world())) {
    const Globals& gl = g();
    rt::Random& r = world().random();
    for (double px = grid::half_cell; px < grid::screen_width; px += grid::cell) {
      world().create<bola>(px, grid::entry_row_y).image_index =
          r.integer(static_cast<int>(gl.mi.value_or(0)), static_cast<int>(gl.ma.value_or(0)));
    }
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
    piece->tween_move(piece->x, piece->y, piece->x, piece->y + grid::cell, 5, rt::Ease::linear);
  }
  set_alarm(2, 1);
}

void barra::alarm2() {
  Globals& gl = g();
  if (gl.is_arcade()) screen_flash(world());
  gl.tiempo_barra = 1200;
  start_countdown();
  // A freeze that began while the countdown was off holds this one until the clock runs out.
  if (freeze_waiting) {
    freeze_waiting = false;
    if (alarm(3) >= 0) put_countdown_aside();
  }
}

void barra::put_countdown_aside() {
  rt::World& w = world();
  w.pause_all_tweens();
  for (rt::Instance* piece : w.all(rt::kind_id<objetos>()))
    piece->resume_tween(rt::TweenKind::move);
  t_resume = alarm(0);
  countdown_aside = true;
  set_alarm(0, -1);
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
  world.create<barra>(grid::bar_x, grid::bar_y).set_alarm(0, 1);
}

void freeze(rt::World& world) {
  barra* bar = world.first<barra>();
  if (!bar) return;
  if (bar->alarm(0) >= 0) {
    bar->put_countdown_aside();
  } else if (!bar->countdown_aside) {
    bar->freeze_waiting = true;
  }
  reloj_score* clock = world.first<reloj_score>();
  if (!clock) {
    world.debug("seguir en 1200");
    bar->set_alarm(3, 1200);
    world.create<reloj_score>(240, bar->y.get() + 9);
  } else {
    const double a = bar->alarm(3) + 1200;
    bar->set_alarm(3, a);
    world.debug("seguir en " + decimal(a));
    clock->contador += 20;
  }
}

bool push_now(rt::World& world) {
  barra* bar = world.first<barra>();
  if (world.frozen() || !bar || globals(world).phase != LevelPhase::playing) return false;
  // Alarm 0 at 1 already brings the row; a bar held by the game speed waits for this push alone.
  const bool waiting = bar->held && bar->alarm(0) < 0 && bar->alarm(1) < 0 && bar->alarm(2) < 0;
  if (bar->alarm(0) < 2 && !waiting) return false;
  bar->set_alarm(0, 1);
  bar->tween_scale(bar->image_xscale, 1, 0, 1, 1, rt::Ease::linear);
  return true;
}

void hurry_up(rt::World& world) {
  world.create<cartel_hurry_up>(240, 753);
}

}  // namespace brelvonda
