#include "levels/level_end.hpp"

#include "core/state.hpp"
#include "levels/panels.hpp"

namespace brelvonda {

void level_end_test(rt::World& world) {
  Globals& g = globals(world);
  if (!g.puntos_sig_nivel || g.score < *g.puntos_sig_nivel) return;
  const bool any_panel = world.exists<cartel_game_completed>() ||
                         world.exists<cartel_level_completed>() ||
                         world.exists<cartel_level_failed>();
  if (any_panel) return;
  if (g.level_counter() == g.total_niveles) {
    world.create<cartel_game_completed>(960, 300);
  } else {
    world.create<cartel_level_completed>(960, 300);
    world.create<cartel_bonus>(-480, 300);
  }
}

}  // namespace brelvonda
