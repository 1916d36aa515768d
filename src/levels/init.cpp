/*
 * Starts a level, then leaves its colour and weather work to alarms. Creation resets the level's
 * values, builds the touch zones, displays and background, and arms the alarms that follow. A
 * shuffle enters through recolour_after_shuffle, which restarts the count that alarm 1 advances.
 */
#include "levels/init.hpp"

#include "field/bola.hpp"
#include "field/geometry.hpp"
#include "field/tactil.hpp"
#include "fx/lluvia.hpp"
#include "fx/relamapgo_y_trueno.hpp"
#include "hud/score.hpp"

namespace brelvonda {

std::vector<int> deal_colours(rt::Random& random, int n, int mi, int ma) {
  std::vector<int> list;
  int c = mi;
  // The list grows in whole threes and can run past n: for n 7, mi 0 and ma 2 it holds 0 0 0 1 1 1
  // 2 2 2. The exchanges touch only the first 7, and the final cut leaves a single 2.
  for (int k = 0; k < n; k += 3) {
    list.insert(list.end(), {c, c, c});
    if (++c > ma) c = mi;
  }
  for (int i = 0; i < n; ++i) {
    const int a = random.integer(0, n - 1);
    const int b = random.integer(0, n - 1);
    std::swap(list[std::size_t(a)], list[std::size_t(b)]);
  }
  list.resize(std::size_t(n > 0 ? n : 0));
  return list;
}

void init::create() {
  rt::World& w = world();
  Globals& gl = g();
  rt::Random& r = w.random();
  gl.start_level();
  set_alarm(3, 240);
  make_score_displays(w);
  for (int k = 0; k < 10; ++k)
    w.create<tactil>(grid::column_left(k), 0);
  gl.pantalla = static_cast<Weather>(r.integer(1, 3));
  if (gl.weather_is(Weather::day)) {
    w.set_background_image("spr_fondo_dia");
  } else if (gl.weather_is(Weather::night)) {
    w.set_background_image("spr_fondo_noche");
  } else {
    set_alarm(2, r.integer(3000, 5400));
    w.set_background_image("spr_fondo_lluvia");
    for (int k = 0; k < 130; ++k)
      w.create<lluvia>(0, 0);
  }
  gl.image_index_rocas = r.integer(0, 3);
  // The deal waits a step because the controller is made before the room's pieces; at this point
  // there are no balls to colour yet.
  set_alarm(0, 1);
}

// Every ball counts, vertical bombs too, in the order the look-up of the n-th ball uses.
void init::alarm0() {
  if (fixed_colours) return;
  rt::World& w = world();
  const Globals& gl = g();
  const auto balls = w.all<bola>();
  const auto colours =
      deal_colours(w.random(), static_cast<int>(balls.size()), static_cast<int>(gl.mi.value_or(0)),
                   static_cast<int>(gl.ma.value_or(0)));
  for (std::size_t f = 0; f < balls.size(); ++f)
    balls[f]->image_index = colours[f];
}

// A second hit during a running shuffle starts the count again and re-arms the same alarm, so two
// series never run side by side.
void recolour_after_shuffle(rt::World& world) {
  if (class init* controller = world.first<class init>()) {
    controller->veces_mezclado = 0;
    controller->set_alarm(1, 1);
  }
}

void init::alarm1() {
  veces_mezclado += 1;
  if (veces_mezclado > 6) return;
  rt::World& w = world();
  const Globals& gl = g();
  for (bola* b : w.all<bola>()) {
    b->image_index = w.random().integer(static_cast<int>(gl.mi.value_or(0)),
                                        static_cast<int>(gl.ma.value_or(0)));
  }
  set_alarm(1, 10);
}

// Only a rainy level arms this alarm at the start; from then on it re-arms itself.
void init::alarm2() {
  world().create<relamapgo_y_trueno>(0, 0);
  set_alarm(2, world().random().integer(3000, 5400));
}

void init::alarm3() {
  if (!world().ads().is_loaded()) world().ads().load();
}

}  // namespace brelvonda
