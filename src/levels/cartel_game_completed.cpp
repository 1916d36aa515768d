#include "levels/cartel_game_completed.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/progress.hpp"
#include "core/scoring.hpp"
#include "levels/barra.hpp"
#include "levels/final_total.hpp"
#include "levels/panel_moves.hpp"

namespace brelvonda {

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
  tween_move(960, 427, panel_rest_x, 427, 30, rt::Ease::back_out);
  // The last level's best and the high score take the points still on their way, saved with
  // the levels before the mode starts again.
  const double whole = points_to_land(w);
  std::optional<rt::IniWrite> best = take_best(w, gl.played_level(), whole);
  if (gl.is_arcade()) gl.nivel_arcade = 1;
  if (gl.is_relax()) gl.nivel_relax = 1;
  saved_total_ = whole;
  saved_hscore_ = std::max(gl.hscore, whole);
  gl.hscore_earned = std::max(gl.hscore_earned, saved_hscore_);
  save_levels(w, 0, saved_hscore_, true, std::move(best));
  set_alarm(0, game_completed_tappable_after);
}

// Should the field still bring points it did not foresee (a shot that was flying), the saved
// high score and the level's best follow them.
void cartel_game_completed::step() {
  Globals& gl = g();
  const double whole = points_to_land(world());
  if (whole <= saved_total_) return;
  saved_total_ = whole;
  keep_best(world(), gl.total_niveles, whole);
  if (whole <= saved_hscore_) return;
  saved_hscore_ = whole;
  gl.hscore_earned = std::max(gl.hscore_earned, whole);
  save_hscore(world(), whole);
}

void cartel_game_completed::alarm0() {
  se_puede_pulsar_ya = true;
}

void cartel_game_completed::press_anywhere() {
  if (!panel_at_rest(*this) || !se_puede_pulsar_ya) return;
  world().goto_room("room_menu");
}

}  // namespace brelvonda
