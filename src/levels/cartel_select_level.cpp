#include "levels/cartel_select_level.hpp"

#include <algorithm>
#include <cmath>

#include "core/level_table.hpp"
#include "core/number_text.hpp"

namespace brelvonda {

namespace {
// No advert early in the game, nor where the panel introduces a new piece.
bool advert_allowed(double nivel_arcade) {
  return nivel_arcade > 2 && !is_introduction_level(nivel_arcade);
}

// Where the panel rests, with a new-piece card above it and without.
constexpr double rest_with_card = 520, rest_plain = 320;

// Around the level number, from the panel's origin: the row of the number's plate, where a
// touch may be a swipe, and the two arrows at its sides.
constexpr double row_top = 114, row_bottom = 234, number_y = 175;
constexpr double arrow_dx = 150, arrow_half_w = 38, arrow_half_h = 50;
// How far a touch must travel across the row to be a swipe.
constexpr double swipe = 60;

rt::InstanceId newest(const rt::World& w) {
  const auto all = w.instances();
  return all.empty() ? 0 : all.back()->id();
}
}  // namespace

void cartel_select_level::create() {
  rt::World& w = world();
  Globals& gl = g();
  depth = -500;
  // An earlier level failed comes back here to be played again: the panel opens on it. Every
  // other way here (a win, the menu) has ended the replay and opens on the level reached.
  shown_ = gl.replay_level.value_or(gl.level_counter());
  gl.replay_level.reset();
  if (advert_allowed(gl.nivel_arcade) && w.ads().is_loaded()) w.ads().show();
  stop_weather_musics(w);
  // The resting height and the card follow the arcade progress in both modes, or the level's
  // own card on an earlier level.
  const double card = shown_ == gl.level_counter() ? gl.nivel_arcade : shown_;
  const rt::InstanceId before = newest(w);
  if (is_introduction_level(card)) {
    tween_move(960, rest_with_card, 240, rest_with_card, 30, rt::Ease::back_out);
    introduce_new_item(w, card);
  } else {
    tween_move(960, rest_plain, 240, rest_plain, 30, rt::Ease::back_out);
  }
  card_from_ = before + 1;
  card_to_ = newest(w);
  load_level_row(w, shown_);
}

bool cartel_select_level::can_step(int side) {
  const double reached = g().level_counter();
  if (!level_row(shown_)) return false;
  return side < 0 ? shown_ > 1 : shown_ < reached;
}

bool cartel_select_level::step_level(int d) {
  if (!rt::approx_eq(x, 240) || d == 0 || !can_step(d)) return false;
  const double reached = g().level_counter();
  shown_ = std::clamp(shown_ + d, 1.0, reached);
  load_level_row(world(), shown_);
  show_card();
  return true;
}

// A level's card shows whichever way the level was chosen; back on the level reached, the panel
// shows what it opened with.
void cartel_select_level::show_card() {
  rt::World& w = world();
  Globals& gl = g();
  for (rt::Instance* i : w.instances()) {
    if (i->id() >= card_from_ && i->id() <= card_to_) i->destroy();
  }
  const double card = shown_ == gl.level_counter() ? gl.nivel_arcade : shown_;
  const rt::InstanceId before = newest(w);
  const bool with_card = is_introduction_level(card);
  if (with_card) introduce_new_item(w, card);
  card_from_ = before + 1;
  card_to_ = newest(w);
  const double rest = with_card ? rest_with_card : rest_plain;
  if (!rt::approx_eq(y, rest)) tween_move(240, y, 240, rest, 20, rt::Ease::back_out);
}

void cartel_select_level::press_anywhere() {
  if (!rt::approx_eq(x, 240)) return;
  const rt::Touch* t = world().touch();
  if (!t) {
    play();
    return;
  }
  for (const int side : {-1, 1}) {
    const double ax = x + side * arrow_dx, ay = y + number_y;
    if (can_step(side) && std::fabs(t->x - ax) <= arrow_half_w &&
        std::fabs(t->y - ay) <= arrow_half_h) {
      step_level(side);
      return;
    }
  }
  // A touch on the number's row may become a swipe: it plays only if it ends where it began.
  if (t->y >= y + row_top && t->y <= y + row_bottom && std::fabs(t->x - x) <= 200) {
    following_ = true;
    from_x_ = last_x_ = t->x;
    return;
  }
  play();
}

void cartel_select_level::step() {
  if (!following_) return;
  const auto& held = world().input().held;
  if (!held.empty()) {
    // The touch followed is the one nearest to where it was.
    const auto nearest =
        std::min_element(held.begin(), held.end(), [&](const auto& a, const auto& b) {
          return std::fabs(a.x - last_x_) < std::fabs(b.x - last_x_);
        });
    last_x_ = nearest->x;
    return;
  }
  following_ = false;
  const double moved = last_x_ - from_x_;
  // The finger drags the levels along: towards the left brings the next level in.
  if (moved <= -swipe) {
    step_level(1);
  } else if (moved >= swipe) {
    step_level(-1);
  } else {
    play();
  }
}

void cartel_select_level::play() {
  if (!rt::approx_eq(x, 240)) return;
  Globals& gl = g();
  const double n = shown_;
  if (!level_row(n)) return;
  if (n < gl.level_counter()) {
    gl.replay_level = n;
  } else {
    gl.replay_level.reset();
  }
  world().goto_room("room_nivel_" + decimal(n));
}

namespace {
// An arrow pointing to a side, as a filled triangle with a soft edge.
void arrow(rt::Canvas& c, double cx, double cy, int side) {
  const double tip = cx + side * 22, back = cx - side * 16;
  const rt::FanVertex v[] = {
      {tip, cy, rt::c_white, 1},
      {back, cy - 30, rt::Colour{0xFFE8D8}, 1},
      {back, cy + 30, rt::Colour{0xFFE8D8}, 1},
  };
  c.triangle_fan(v, 3);
}
}  // namespace

void cartel_select_level::draw_end() {
  rt::Canvas& c = world().canvas();
  if (!c.active()) return;
  Globals& gl = g();
  c.set_font(gl.fuente_cartel_level);
  c.text(x, y + number_y, decimal(shown_));
  const rt::FontId font0 = world().fonts().find("font0");
  c.set_font(font0);
  c.text(x, y + 250, "Get " + decimal(gl.puntos_sig_nivel.value_or(0)) + " points");
  // The mode's own best above the number, and the best won with an assist apart from it: the
  // two lines share the place of one when the level has both.
  const double* own = gl.best_of(shown_);
  const double* assisted = gl.best_of(shown_, true);
  const bool both = own && *own > 0 && assisted && *assisted > 0;
  if (own && *own > 0) c.text(x, y + (both ? 75 : 88), "Best " + decimal(*own));
  if (assisted && *assisted > 0) c.text(x, y + (both ? 101 : 88), "Assisted " + decimal(*assisted));
  for (const int side : {-1, 1}) {
    if (can_step(side)) arrow(c, x + side * arrow_dx, y + number_y, side);
  }
}

}  // namespace brelvonda
