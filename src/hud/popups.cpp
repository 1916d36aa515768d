#include "hud/popups.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/number_text.hpp"
#include "core/scoring.hpp"
#include "fx/effects.hpp"
#include "hud/score.hpp"

namespace brelvonda {

namespace {
constexpr double edge_margin = 8;

// Every popup flies to the score counter.
void counter_position(rt::World& w, double& x, double& y) {
  // Fallback target when there is no score object to fly to.
  x = 240;
  y = 825;
  if (const score* counter = w.first<score>()) {
    x = counter->x;
    y = counter->y;
  }
}

// The number is only written out, in the given form, when there is a canvas to draw it on. It is
// drawn whole inside the screen, however near the edge its piece was; and not at all where a
// level-end panel covers any of it, as through the panel it would run into the panel's own numbers.
void draw_number(rt::World& w, rt::FontId font, double x, double y, double v, double scale,
                 std::string (*form)(double) = decimal) {
  rt::Canvas& c = w.canvas();
  if (!c.active()) return;
  c.set_font(font);
  const std::string text = form(v);
  const double half_w = c.text_width(text) * scale / 2;
  const double half_h = c.text_height(text) * scale / 2;
  const double room_w = w.room_width();
  // The glyphs' glow reaches a little past their advance: a margin keeps it on the screen too.
  const double margin = edge_margin * scale;
  if ((half_w + margin) * 2 < room_w) x = std::clamp(x, half_w + margin, room_w - half_w - margin);
  const auto covered = hooks(w).under_end_panel;
  if (covered && covered(w, x - half_w, y - half_h, x + half_w, y + half_h)) return;
  c.text(x, y, text, scale, scale);
}
}  // namespace

void points_popup(rt::World& world, double x, double y) {
  world.create<puntos>(x, y);
}
void bonus_popup(rt::World& world, double x, double y) {
  world.create<puntos_level_completed>(x, y);
}
void penalty_popup(rt::World& world, double x, double y) {
  world.create<puntos_negativos>(x, y);
}
void chain_popup(rt::World& world) {
  world.create<multiplier>(240, 427);
}

// --- Points popup -----------------------------------------------------------------------------

int puntos::count_in_flight() const {
  return world().count<puntos>();
}
int puntos_level_completed::count_in_flight() const {
  return world().count<puntos_level_completed>();
}

// The more popups are in flight, the later and the higher the new one.
void puntos::create() {
  const int n = count_in_flight();
  depth = -901 - n;
  delay = 10.0 * n;
  puntos_ = scoring::piece_points(g());
  double tx, ty;
  counter_position(world(), tx, ty);
  tween_move(x, y, tx, ty, 45 + delay, rt::Ease::cubic_in);
  frame = 0;
  set_alarm(0, 45 + delay);
}

void puntos::alarm0() {
  scoring::deliver(g(), puntos_);
  destroy();
}

double puntos::grow_scale() const {
  const double rate = level_completed(g().phase) ? 8 : 3;
  return std::fmin(1, frame / delay * rate);
}

void puntos::draw() {
  frame += 1;
  // Both branches meet at full size; after that the number shrinks as it flies, so a delay of 30
  // gives 0.5 at frame 60.
  draw_amount(frame < delay ? grow_scale() : delay / frame);
}

void puntos::draw_amount(double scale) {
  world().canvas().set_colour(rt::c_white);
  draw_number(world(), g().fuente_puntos, x, y, puntos_, scale);
}

void puntos_level_completed::draw_amount(double scale) {
  draw_number(world(), g().fuente_puntos_level_completed, x, y, puntos_, scale);
}

void puntos::fields(rt::Fields& out) const {
  out.put("puntos", puntos_);
  out.put("delay", delay);
  out.put("frame", frame);
}

// --- Penalty popup ----------------------------------------------------------------------------

void puntos_negativos::create() {
  depth = -1050;
  puntos_ = scoring::penalty_points(g());
  double tx, ty;
  counter_position(world(), tx, ty);
  tween_move(x, y, tx, ty, 45, rt::Ease::cubic_in, 20);
  tamano = 0;
  tamano2 = 1;
  set_alarm(0, 65);
}

void puntos_negativos::alarm0() {
  scoring::deliver(g(), puntos_);
  destroy();
}

// Grows in over 30 draws, then shrinks by 1/60 a draw.
void puntos_negativos::draw() {
  tamano += 1;
  double scale = tamano / 30;
  if (tamano >= 30) {
    tamano2 -= 1.0 / 60;
    scale = tamano2;
  }
  draw_number(world(), g().fuente_puntos_negativos, x, y, std::fabs(puntos_), scale, colon_number);
}

void puntos_negativos::fields(rt::Fields& out) const {
  out.put("puntos", puntos_);
  out.put("tamano", tamano);
  out.put("tamano2", tamano2);
}

// --- Chain popup ------------------------------------------------------------------------------

void multiplier::create() {
  depth = -1100;
  stop_sound("snd_explosion");
  sfx("snd_multiplier");
  if (g().is_arcade()) screen_flash(world());
  escala = 0;
  delay = 0;
  alfa = 1;
}

// Grows in over 15 draws, holds for 45, fades by 0.05 a draw and goes.
void multiplier::draw() {
  // Repeated sums of 1/15 may miss 1 slightly, hence the tolerant comparisons. Each phase starts
  // in the draw that ends the one before: the hold at draw 15, the fade at draw 59, the end at
  // draw 78.
  if (escala < 1 - rt::epsilon) escala += 1.0 / 15;
  if (rt::approx_ge(escala, 1)) {
    escala = 1;
    if (delay < 1 - rt::epsilon) delay += 1.0 / 45;
    if (rt::approx_ge(delay, 1)) {
      delay = 1;
      alfa -= 0.05;
      if (rt::approx_le(alfa, 0)) {
        destroy();
        return;
      }
    }
  }
  rt::Canvas& c = world().canvas();
  if (!c.active()) return;
  const double old_alpha = c.alpha();
  c.set_colour(rt::c_white);
  c.set_alpha(alfa);
  // The multiplier is read at each draw, so the number follows a chain that grows while the popup
  // is up.
  draw_number(world(), g().fuente_multiplier, x, y, g().multiplier, escala, colon_number);
  c.set_alpha(old_alpha);
}

void multiplier::fields(rt::Fields& out) const {
  out.put("escala", escala);
  out.put("delay", delay);
  out.put("alfa", alfa);
}

}  // namespace brelvonda
