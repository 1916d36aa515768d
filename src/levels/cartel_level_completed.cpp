#include "levels/cartel_level_completed.hpp"

#include "core/progress.hpp"
#include "core/scoring.hpp"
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
  if (gl.is_arcade()) gl.nivel_arcade += 1;
  if (gl.is_relax()) gl.nivel_relax += 1;
  // The total counts the points delivered but not yet counted; the high score itself is
  // raised by the high-score text, not here.
  const double total = scoring::with_pending(gl);
  save_levels(w, total, total > gl.hscore ? total : gl.hscore);
}

void cartel_level_completed::press_anywhere() {
  if (!panel_at_rest(*this) || !se_puede_pulsar_ya) return;
  world().goto_room(world().room_name() == "room_help1" ? "room_menu" : "room_select_level");
}

}  // namespace brelvonda
