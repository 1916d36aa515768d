#include "field/tactil.hpp"

#include "field/geometry.hpp"
#include "field/player.hpp"
#include "field/turn.hpp"

namespace brelvonda {

void tactil::press() {
  rt::World& w = world();
  // A tap while input is locked, or after the level failed or the game was completed, is
  // ignored, not queued.
  const LevelOver over = hooks(w).level_over(w);
  if (g().pulsado || over.failed || over.game_completed) return;
  lock_input(w);
  move_request(w, x + grid::half_cell);
}

}  // namespace brelvonda
