/*
 * Runs the panels that end a level or the whole game, from sliding in to leaving for another room.
 * The completed panel stays closed to taps until comprueba_bonus sets its se_puede_pulsar_ya; the
 * game-completed panel opens itself with an alarm. cartel_bonus starts that scan, and the scan
 * feeds points back into the panel's new_bonus, which draw_end moves over into the shown bonus.
 * The instances find each other through the world, so a missing panel is tested for and skipped.
 */
#include "levels/panels.hpp"

#include "core/progress.hpp"
#include "field/bola.hpp"
#include "field/furniture.hpp"
#include "field/pieces.hpp"
#include "fx/effects.hpp"
#include "hud/number_text.hpp"
#include "hud/popups.hpp"
#include "levels/barra.hpp"

namespace brelvonda {

namespace {
constexpr double rest_x = 240;

bool at_rest(const rt::Instance& panel) {
  return rt::approx_eq(panel.x, rest_x);
}

void fade_out_launcher(rt::World& w) {
  for (auto* p : w.all<player>())
    p->tween_fade(1, 0, 120, rt::Ease::linear);
}

void lower_weather_music(rt::World& w, double ms) {
  const char* music = weather_music(globals(w));
  // weather_music can give null, so that is tested before the name is used. A track that is not
  // playing is left alone.
  if (music && w.audio().is_playing(music)) w.audio().set_volume(music, 0.2, ms);
}
}  // namespace

// --- Level failed -----------------------------------------------------------------------------

void cartel_level_failed::create() {
  depth = -880;
  if (sound_on()) {
    // A time of 1 ms rounds up to a single step, so the music drops almost at once before the
    // losing sound plays.
    lower_weather_music(world(), 1);
    stop_sound("snd_explosion");
    world().audio().play("snd_no_more_moves");
  }
  tween_move(960, world().room_height() / 2.0, world().room_width() / 2.0, y, 30,
             rt::Ease::back_out);
}

void cartel_level_failed::held_anywhere() {
  // While the panel slides in, its x differs from the room's centre and the touch is ignored.
  if (!rt::approx_eq(x, world().room_width() / 2.0)) return;
  tween_move(x, y, -480, y, 30, rt::Ease::cubic_in);
  world().goto_room("room_select_level");
}

// --- Level completed --------------------------------------------------------------------------

void cartel_level_completed::create() {
  depth = -880;
  rt::World& w = world();
  Globals& gl = g();
  // Taps are refused until the bonus scan ends, so that the count cannot be cut short by leaving
  // the room.
  se_puede_pulsar_ya = false;
  stop_weather_musics(w);
  w.destroy_all<barra>();
  fade_out_launcher(w);
  tween_move(960, 300, rest_x, y, 30, rt::Ease::back_out);
  // mode may hold no value, so it is tested before it is read; without a mode neither level rises.
  // The increase must come before save_levels, or the old level would be saved.
  if (gl.mode && *gl.mode == gl.arcade) gl.nivel_arcade += 1;
  if (gl.mode && *gl.mode == gl.relax) gl.nivel_relax += 1;
  // The total counts the points delivered but not yet counted; the high score itself is
  // raised by the high-score text, not here.
  const double total = gl.score + gl.nuevos_puntos;
  save_levels(w, total, total > gl.hscore ? total : gl.hscore);
}

void cartel_level_completed::press_anywhere() {
  if (!at_rest(*this) || !se_puede_pulsar_ya) return;
  // The tutorial room returns to the menu, where the next press of a play button goes on to the
  // level-select room.
  world().goto_room(world().room_name() == "room_help1" ? "room_menu" : "room_select_level");
}

// --- Bonus ------------------------------------------------------------------------------------

void cartel_bonus::create() {
  depth = -885;
  // Taken off here and added back in the worth of a row: a multiplier of 3 becomes 2, and a row
  // then gives 1000 * (2 + 1) = 3000, unless the multiplier changes in between.
  g().multiplier -= 1;
  new_bonus = 0;
  bonus = 0;
  tween_move(-480, y, rest_x, y, 30, rt::Ease::back_out);
  // The slide takes 30 steps, so the scan is created about 15 steps after the panel has come to
  // rest.
  set_alarm(0, 45);
}

void cartel_bonus::alarm0() {
  world().create<comprueba_bonus>(0, 0);
}

void cartel_bonus::draw_end() {
  if (new_bonus > 0) {
    // Moves at most 500 points per draw, so 1200 waiting points are shown as 500, 1000 and 1200.
    // This runs before the canvas test, so the count goes on even when nothing is drawn.
    const double step = new_bonus < 500 ? new_bonus : 500;
    new_bonus -= step;
    bonus += step;
  }
  rt::Canvas& c = world().canvas();
  if (!c.active()) return;
  c.set_font(g().fuente_bonus);
  c.text(x, y + 135, decimal(bonus));
}

void comprueba_bonus::create() {
  ocupada = 0;
  yy = 840;
  set_alarm(0, 12);
}

// A row counts as occupied only for balls, rocks and bombs.
void comprueba_bonus::alarm0() {
  rt::World& w = world();
  // Samples the middle of ten columns, x 24 to 456, at the height of the current row.
  for (double px = 24; px < 480; px += 48) {
    if (w.at_point<bola>(px, yy) || w.at_point<roca>(px, yy) || w.at_point<bomba>(px, yy)) {
      ocupada += 1;
    }
  }
  cartel_level_completed* panel = w.first<cartel_level_completed>();
  // The first occupied row ends the scan: the alarm is not set again and the level panel opens to
  // taps. ocupada needs no reset, since a later row is reached only while it is still 0.
  if (ocupada != 0) {
    if (panel) panel->se_puede_pulsar_ya = true;
    return;
  }
  const double worth = 1000 * (g().multiplier + 1);
  w.create<cuadrados_bonus>(240, yy);
  bonus_popup(w, 240, yy);
  if (cartel_bonus* b = w.first<cartel_bonus>()) b->new_bonus += worth;
  yy -= 48;
  // Heights run from 840 down to 24 in steps of 48, which is 18 rows. If all are empty, yy ends at
  // -24 and the panel is opened here instead.
  if (yy > 0) {
    set_alarm(0, 12);
  } else if (panel) {
    panel->se_puede_pulsar_ya = true;
  }
}

void cuadrados_bonus::create() {
  depth = 2;
  sfx("snd_bonus");
}

// --- Game completed ---------------------------------------------------------------------------

// Nothing else sets the flag of this panel (no bonus count runs): it becomes tappable a second
// after it came to rest, so that a tap meant for the last shot does not skip it.
constexpr int game_completed_tappable_after = 90;

void cartel_game_completed::create() {
  depth = -880;
  rt::World& w = world();
  Globals& gl = g();
  y = 427;
  se_puede_pulsar_ya = false;
  lower_weather_music(w, 500);
  w.destroy_all<barra>();
  fade_out_launcher(w);
  tween_move(960, 427, rest_x, 427, 30, rt::Ease::back_out);
  if (gl.mode && *gl.mode == gl.arcade) gl.nivel_arcade = 1;
  if (gl.mode && *gl.mode == gl.relax) gl.nivel_relax = 1;
  // Saves a score of 0 together with the level just set to 1, and passes the high score on
  // unchanged.
  save_levels(w, 0, gl.hscore);
  set_alarm(0, game_completed_tappable_after);
}

void cartel_game_completed::alarm0() {
  se_puede_pulsar_ya = true;
}

void cartel_game_completed::press_anywhere() {
  if (!at_rest(*this) || !se_puede_pulsar_ya) return;
  world().goto_room("room_menu");
}

}  // namespace brelvonda
