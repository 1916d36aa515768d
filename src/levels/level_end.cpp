/*
 * Moves a level out of play, won or failed, and makes the panels that show it. The phase in the
 * globals is the shared guard: the win test and the point delivery act only while it is playing,
 * so the test can run every step and still make its panels once. Delivered points join the pending
 * ones, and the win itself is left to the test.
 */
#include "levels/level_end.hpp"

#include <algorithm>

#include "core/scoring.hpp"
#include "field/player.hpp"
#include "fx/effects.hpp"
#include "hud/score.hpp"
#include "levels/barra.hpp"
#include "levels/cartel_bonus.hpp"
#include "levels/cartel_game_completed.hpp"
#include "levels/cartel_level_completed.hpp"
#include "levels/cartel_level_failed.hpp"

namespace brelvonda {

namespace {
bool covers(const rt::World& world, const rt::Instance* panel, double x1, double y1, double x2,
            double y2) {
  if (panel == nullptr || !panel->visible || !world.sprites().valid(panel->sprite_index)) {
    return false;
  }
  const rt::Sprite& s = world.sprites().get(panel->sprite_index);
  // A negative scale swaps the edges: with x 240, origin 200, width 400 and scale -1, ax is 440
  // and bx 40, hence the min and max below. Boxes that merely touch do not count as covered.
  const double ax = panel->x - s.xorigin * panel->image_xscale;
  const double bx = ax + s.width * panel->image_xscale;
  const double ay = panel->y - s.yorigin * panel->image_yscale;
  const double by = ay + s.height * panel->image_yscale;
  return x1 < std::max(ax, bx) && x2 > std::min(ax, bx) && y1 < std::max(ay, by) &&
         y2 > std::min(ay, by);
}
}  // namespace

bool under_end_panel(const rt::World& world, double x1, double y1, double x2, double y2) {
  for (const rt::Instance* panel :
       {static_cast<const rt::Instance*>(world.first<cartel_level_completed>()),
        static_cast<const rt::Instance*>(world.first<cartel_bonus>()),
        static_cast<const rt::Instance*>(world.first<cartel_level_failed>()),
        static_cast<const rt::Instance*>(world.first<cartel_game_completed>())}) {
    if (covers(world, panel, x1, y1, x2, y2)) return true;
  }
  return false;
}

double deliver_missing_points(rt::World& world) {
  Globals& g = globals(world);
  if (!world.exists<score>() || g.phase != LevelPhase::playing || !g.puntos_sig_nivel) return 0;
  // Pending points count as earned: target 1000, score 700 and 100 pending add 200. With enough
  // already pending nothing is added, yet the target is still returned.
  const double missing = *g.puntos_sig_nivel - g.score - g.nuevos_puntos;
  if (missing > 0) g.nuevos_puntos += missing;
  return *g.puntos_sig_nivel;
}

void level_end_test(rt::World& world) {
  Globals& g = globals(world);
  if (!scoring::target_reached(g)) return;
  if (g.phase != LevelPhase::playing) return;
  // The phase first: the panels' Create already reads it.
  if (g.played_level() == g.total_niveles) {
    g.phase = LevelPhase::game_completed;
    world.create<cartel_game_completed>(960, 300);
  } else {
    g.phase = LevelPhase::completed;
    world.create<cartel_level_completed>(960, 300);
    // Made after the completed panel, which reckons the final total before this one lowers the
    // chain counter.
    world.create<cartel_bonus>(-480, 300);
  }
}

void fail_level(rt::World& world) {
  screen_flash(world);
  Globals& g = globals(world);
  g.phase = after_failure(g.phase);
  world.create<cartel_level_failed>(960, 427);
  world.destroy_all<barra>();
  // The launcher is hidden rather than destroyed, so a look-up of player still finds it.
  if (player* p = world.first<player>()) {
    p->visible = false;
    particle_burst(world, p->x, p->y);
  }
}

}  // namespace brelvonda
