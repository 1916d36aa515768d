#include "field/tactil.hpp"

#include "field/geometry.hpp"
#include "field/player.hpp"
#include "field/turn.hpp"

namespace brelvonda {

void tactil::press() {
  rt::World& w = world();
  // A tap while input is locked, or after the level failed or the game was completed, is
  // ignored, not queued.
  const LevelPhase phase = g().phase;
  if (g().pulsado || level_failed(phase) || game_completed(phase)) return;
  lock_input(w);
  move_request(w, x + grid::half_cell);
}

}  // namespace brelvonda
