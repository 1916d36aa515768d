/*
 * Registers the four effect kinds with the world, each under its class name and with a sprite, and
 * none with a collision handler.
 */
#include "fx/register.hpp"

#include "fx/fondo_explosion.hpp"
#include "fx/lluvia.hpp"
#include "fx/rayo_new_item.hpp"
#include "fx/relamapgo_y_trueno.hpp"

namespace brelvonda {

void register_fx_kinds(rt::World& w) {
  w.add_kind<fondo_explosion>("fondo_explosion").sprite("spr_fondo_explosion");
  w.add_kind<lluvia>("lluvia").sprite("spr_lluvia");
  w.add_kind<relamapgo_y_trueno>("relamapgo_y_trueno").sprite("spr_relampago");
  w.add_kind<rayo_new_item>("rayo_new_item").sprite("spr_rayo_new_item");
}

}  // namespace brelvonda
