#include "levels/cartel_game_completed.hpp"

#include <algorithm>

#include "core/progress.hpp"
#include "core/scoring.hpp"
#include "levels/barra.hpp"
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
  // The last level's best, before the mode starts again.
  keep_best(w, gl.played_level(), scoring::with_pending(gl));
  if (gl.is_arcade()) gl.nivel_arcade = 1;
  if (gl.is_relax()) gl.nivel_relax = 1;
  saved_hscore_ = final_hscore();
  save_levels(w, 0, saved_hscore_, true);
  set_alarm(0, game_completed_tappable_after);
}

double cartel_game_completed::final_hscore() const {
  const Globals& gl = g();
  return std::max(gl.hscore, scoring::with_pending(gl));
}

// Points still on their way when the panel came land afterwards; the saved high score and the
// level's best follow.
void cartel_game_completed::step() {
  const Globals& gl = g();
  keep_best(world(), gl.total_niveles, scoring::with_pending(gl));
  const double best = final_hscore();
  if (best <= saved_hscore_) return;
  saved_hscore_ = best;
  save_hscore(world(), best);
}

void cartel_game_completed::alarm0() {
  se_puede_pulsar_ya = true;
}

void cartel_game_completed::press_anywhere() {
  if (!panel_at_rest(*this) || !se_puede_pulsar_ya) return;
  world().goto_room("room_menu");
}

}  // namespace brelvonda
