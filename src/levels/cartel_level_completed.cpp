#include "levels/cartel_level_completed.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/number_text.hpp"
#include "core/progress.hpp"
#include "core/scoring.hpp"
#include "levels/barra.hpp"
#include "levels/final_total.hpp"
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
  // Only the win of the level reached raises it; an earlier level won again leaves it.
  if (!gl.replay_level) {
    if (gl.is_arcade()) gl.nivel_arcade += 1;
    if (gl.is_relax()) gl.nivel_relax += 1;
  }
  // "score" is the total as it stands, with the points delivered but not yet counted. The best
  // and the high score are the level's whole total, the popups still flying and the bonus rows
  // to come included, saved now: leaving the panel at any moment, or the game ending, keeps them.
  // The high score itself is raised on screen by the high-score text as the points land.
  const double whole = final_total_at_win(w);
  saved_total_ = whole;
  std::optional<rt::IniWrite> best;
  if (level_ > 0) best = take_best(w, level_, whole);
  new_best_ = best.has_value();
  saved_hscore_ = std::max(whole, gl.hscore);
  gl.hscore_earned = std::max(gl.hscore_earned, saved_hscore_);
  save_levels(w, scoring::with_pending(gl), saved_hscore_, false, std::move(best));
}

void cartel_level_completed::keep_total(double whole) {
  Globals& gl = g();
  if (whole <= saved_total_) return;
  saved_total_ = whole;
  if (level_ > 0 && keep_best(world(), level_, whole)) new_best_ = true;
  if (whole > saved_hscore_) {
    saved_hscore_ = whole;
    gl.hscore_earned = std::max(gl.hscore_earned, whole);
    save_hscore(world(), whole);
  }
}

void cartel_level_completed::draw_end() {
  end_panel::draw_end();
  rt::Canvas& c = world().canvas();
  if (!new_best_ || !c.active()) return;
  c.set_font(world().fonts().find("font0"));
  const rt::Colour was = c.colour();
  c.set_colour(0x40D0FF);  // gold: blue 64, green 208, red 255
  c.text(x, y + 4, g().assisted ? "NEW ASSISTED BEST" : "NEW BEST");
  c.set_colour(was);
}

void cartel_level_completed::press_anywhere() {
  if (!panel_at_rest(*this) || !se_puede_pulsar_ya) return;
  // The replay is over: the level select opens on the level reached.
  g().replay_level.reset();
  world().goto_room(world().room_name() == "room_help1" ? "room_menu" : "room_select_level");
}

}  // namespace brelvonda
