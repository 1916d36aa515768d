#include "menus/tutorial.hpp"

#include "field/geometry.hpp"
#include "field/player.hpp"
#include "field/turn.hpp"
#include "hud/score.hpp"
#include "levels/level_end.hpp"

namespace brelvonda {

namespace {
// A guided zone takes a tap only once its sign is fully shown and input is free.
template <class Sign>
bool guided_tap_allowed(rt::World& w) {
  const Sign* sign = w.first<Sign>();
  return sign && sign->image_alpha == 1 && !globals(w).pulsado && !level_failed(globals(w).phase);
}

// A guided zone's glow and arrow show only once its sign is fully shown: from then on the zone
// takes the tap, and not one step before.
template <class Sign>
bool cue_shown(rt::World& w) {
  const Sign* sign = w.first<Sign>();
  return sign && sign->image_alpha == 1;
}
}  // namespace

void init_help::create() {
  rt::World& w = world();
  Globals& gl = g();
  gl.start_level();
  // Set after start_level so that the tutorial's own target of 3000 is the one that stays.
  gl.puntos_sig_nivel = 3000;
  make_score_displays(w);
  w.create<tactil_help_1>(288, 0);
}

void cartel_help1::create() {
  depth = -700;
  fade_in_after(*this, 45);
}

void cartel_help2::create() {
  depth = -700;
  fade_in_after(*this, 60);
}

void tactil_help_1::press() {
  rt::World& w = world();
  if (!guided_tap_allowed<cartel_help1>(w)) return;
  lock_input(w);
  // x is the zone's left edge, so half a cell is added to aim at the middle of the column.
  move_request(w, x + grid::half_cell);
  w.first<cartel_help1>()->tween_fade(1, 0, 45, rt::Ease::linear);
  w.create<tactil_help_2>(144, 0);
  destroy();
}

void tactil_help_1::draw() {
  if (cue_shown<cartel_help1>(world())) GameObject::draw();
}

void tactil_help_2::create() {
  image_speed = 1.0 / 30;
  depth = -600;
  fade_in_after(*this, 30);
  // The sign is given a longer wait than the zone, 60 against 30, so the zone can be visible
  // before it accepts taps.
  world().create<cartel_help2>(240, 427);
}

void tactil_help_2::draw() {
  rt::Canvas& c = world().canvas();
  if (!c.active() || !cue_shown<cartel_help2>(world())) return;
  c.sprite(c.sprites().find("spr_tactil_help_arriba"), image_index, x, y, image_xscale,
           image_yscale, image_angle, rt::c_white, image_alpha);
}

void tactil_help_2::press() {
  rt::World& w = world();
  if (!guided_tap_allowed<cartel_help2>(w)) return;
  lock_input(w);
  move_request(w, x + grid::half_cell);
  w.first<cartel_help2>()->tween_fade(1, 0, 30, rt::Ease::linear);
  destroy();
}

}  // namespace brelvonda
