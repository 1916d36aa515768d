#include "levels/cartel_level_completed.hpp"

#include <algorithm>

#include "core/number_text.hpp"
#include "core/progress.hpp"
#include "core/scoring.hpp"
#include "hud/popups.hpp"
#include "levels/barra.hpp"
#include "levels/panel_moves.hpp"

namespace brelvonda {

void cartel_level_completed::create() {
  depth = -880;
  rt::World& w = world();
  Globals& gl = g();
  se_puede_pulsar_ya = false;
  stop_weather_musics(w);
  w.destroy_all<barra>();
  fade_out_launcher(w);
  tween_move(960, 300, panel_rest_x, y, 30, rt::Ease::back_out);
  // The level won, before its counter moves on: the tutorial has no level of its own.
  const double won = gl.played_level();
  level_ = w.room_name() == "room_nivel_" + decimal(won) ? won : 0;
  saved_hscore_ = std::max(scoring::with_pending(gl), gl.hscore);  // saved below
  keep_total();
  // Only the win of the level reached raises it; an earlier level won again leaves it.
  if (!gl.replay_level) {
    if (gl.is_arcade()) gl.nivel_arcade += 1;
    if (gl.is_relax()) gl.nivel_relax += 1;
  }
  // The total counts the points delivered but not yet counted; the high score itself is
  // raised by the high-score text, not here.
  const double total = scoring::with_pending(gl);
  save_levels(w, total, saved_hscore_);
}

void cartel_level_completed::keep_total() {
  const Globals& gl = g();
  const double total = scoring::with_pending(gl);
  if (level_ > 0 && keep_best(world(), level_, total)) new_best_ = true;
  // The row bonus and the last popups land after the save of the level end: the high score they
  // reach is saved too, or the best shown here would be lost at the next start.
  const double best = std::max(gl.hscore, total);
  if (best > saved_hscore_) {
    saved_hscore_ = best;
    save_hscore(world(), best);
  }
}

// The bonus rows land after the panel came: once they all have, the best takes them too.
void cartel_level_completed::step() {
  const rt::World& w = world();
  if (!se_puede_pulsar_ya || g().nuevos_puntos > 0) return;
  if (w.exists<puntos>() || w.exists<puntos_level_completed>() || w.exists<puntos_negativos>()) {
    return;
  }
  keep_total();
}

void cartel_level_completed::draw_end() {
  end_panel::draw_end();
  rt::Canvas& c = world().canvas();
  if (!new_best_ || !c.active()) return;
  c.set_font(world().fonts().find("font0"));
  const rt::Colour was = c.colour();
  c.set_colour(0x40D0FF);  // gold: blue 64, green 208, red 255
  c.text(x, y + 4, "NEW BEST");
  c.set_colour(was);
}

void cartel_level_completed::press_anywhere() {
  if (!panel_at_rest(*this) || !se_puede_pulsar_ya) return;
  keep_total();
  // The replay is over: the level select opens on the level reached.
  g().replay_level.reset();
  world().goto_room(world().room_name() == "room_help1" ? "room_menu" : "room_select_level");
}

}  // namespace brelvonda
