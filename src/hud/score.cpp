#include "hud/score.hpp"

#include <string>

#include "core/number_text.hpp"

namespace brelvonda {

namespace {
void draw_text(rt::World& w, rt::FontId font, double x, double y, double v, double scale,
               rt::HAlign align = rt::HAlign::centre) {
  rt::Canvas& c = w.canvas();
  if (!c.active()) return;
  c.set_font(font);
  c.set_halign(align);
  c.text(x, y, decimal(v), scale, scale);
  c.set_halign(rt::HAlign::centre);
}
}  // namespace

void make_score_displays(rt::World& world) {
  world.create<score>(world.room_width() / 2.0, 825);
  world.create<hscore>(world.room_width() / 2.0, 825);
}

void score::draw() {
  Globals& gl = g();
  const bool completed = hooks(world()).level_over(world()).completed;
  bool rolling = true;
  if (gl.nuevos_puntos > 0) {
    const double add = completed ? gl.nuevos_puntos : 250;
    gl.score += add;
    gl.nuevos_puntos -= add;
  } else if (gl.nuevos_puntos < 0) {
    // Pending points always drain in full; what would take the score below 0 is lost.
    const double take = completed ? gl.nuevos_puntos : -250;
    gl.score += take;
    if (gl.score < 0) gl.score = 0;
    gl.nuevos_puntos -= take;
  } else {
    rolling = false;
  }
  if (rolling) {
    draw_text(world(), gl.fuente_score, x, y, gl.score, 1);
  } else {
    draw_text(world(), gl.fuente_score, x, y - 19, gl.score, 0.85);
  }
  hooks(world()).level_end_test(world());
}

void hscore::draw_end() {
  Globals& gl = g();
  if (gl.hscore < gl.score) gl.hscore = gl.score;
  draw_text(world(), gl.fuente_hscore, 472, 844, gl.hscore, 1, rt::HAlign::right);
  draw_text(world(), gl.fuente_objetivo, 8, 844, gl.puntos_sig_nivel.value_or(0), 1,
            rt::HAlign::left);
}

void xbonus::draw() {
  draw_text(world(), g().fuente_objetivo, 10, 844, g().multiplier, 1, rt::HAlign::left);
}

}  // namespace brelvonda
