#include "field/attach.hpp"
#include "field/furniture.hpp"
#include "levels/panels_fwd.hpp"

namespace brelvonda {

void tactil::press() {
  Globals& gl = g();
  // A tap while input is locked, or after the level failed or the game was completed, is
  // ignored, not queued.
  if (gl.pulsado || world().exists<cartel_level_failed>() ||
      world().exists<cartel_game_completed>()) {
    return;
  }
  gl.pulsado = true;
  move_request(world(), x + 24);
}

}  // namespace brelvonda
