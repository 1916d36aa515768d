/*
 * Moves the game between collecting and shooting by writing the input lock and turn into the
 * shared Globals, which taps and the launcher's alarms read.
 */
#include "field/turn.hpp"

#include "core/state.hpp"
#include "field/estela.hpp"

namespace brelvonda {

void lock_input(rt::World& world) {
  globals(world).pulsado = true;
}

void unlock_input(rt::World& world) {
  globals(world).pulsado = false;
}

void ready_to_shoot(rt::World& world) {
  Globals& g = globals(world);
  g.set_turn(Turn::shoot);
  g.pulsado = false;
}

void end_turn(rt::World& world) {
  Globals& g = globals(world);
  g.pulsado = false;
  g.set_turn(Turn::collect);
  // A trail left behind would be moved, and perhaps launched, with the next shot by the player's
  // alarms.
  world.destroy_all<estela_abajo>();
}

}  // namespace brelvonda
