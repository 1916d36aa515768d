/*
 * Registers the HUD classes with the world, each under a string equal to its class name: the score
 * displays first, then the popups.
 */
#include "hud/register.hpp"

#include "hud/popups.hpp"
#include "hud/score.hpp"

namespace brelvonda {

void register_hud_kinds(rt::World& w) {
  w.add_kind<score>("score");
  w.add_kind<hscore>("hscore");
  w.add_kind<xbonus>("xbonus");
  w.add_kind<puntos>("puntos");
  w.add_kind<puntos_level_completed>("puntos_level_completed");
  w.add_kind<puntos_negativos>("puntos_negativos");
  w.add_kind<multiplier>("multiplier");
}

}  // namespace brelvonda
