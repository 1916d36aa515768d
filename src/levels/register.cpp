/*
 * Ties the classes of the level screens to their kind names and, where they have one, their
 * sprites. The list takes in the level controller, the timer bar, the end panels with their bonus
 * count, and the item cards that introduce_new_item shows.
 */
#include "levels/register.hpp"

#include "levels/barra.hpp"
#include "levels/cartel_select_level.hpp"
#include "levels/init.hpp"
#include "levels/panels.hpp"

namespace brelvonda {

// The names are plain strings that the compiler does not check against the classes, so renaming a
// class leaves its string as it was. A kind listed without a sprite, such as comprueba_bonus, gets
// none here.
void register_level_kinds(rt::World& w) {
  w.add_kind<init>("init");
  w.add_kind<barra>("barra").sprite("spr_barra");
  w.add_kind<reloj_score>("reloj_score");
  w.add_kind<cartel_hurry_up>("cartel_hurry_up").sprite("spr_cartel_hurry_up");
  w.add_kind<cartel_level_failed>("cartel_level_failed").sprite("spr_cartel_level_failed");
  w.add_kind<cartel_level_completed>("cartel_level_completed").sprite("spr_cartel_level_completed");
  w.add_kind<cartel_bonus>("cartel_bonus").sprite("spr_cartel_bonus");
  w.add_kind<comprueba_bonus>("comprueba_bonus");
  w.add_kind<cuadrados_bonus>("cuadrados_bonus").sprite("spr_cuadrados_bonus");
  w.add_kind<cartel_game_completed>("cartel_game_completed").sprite("spr_cartel_game_completed");
  w.add_kind<cartel_select_level>("cartel_select_level").sprite("spr_cartel_select_level");
  // One card for each of the ten levels that introduce_new_item handles; a new card there needs a
  // line here too.
  w.add_kind<item_bomba>("item_bomba").sprite("spr_item_bomba");
  w.add_kind<item_roca>("item_roca").sprite("spr_item_roca");
  w.add_kind<item_mezclar>("item_mezclar").sprite("spr_item_mezclar");
  w.add_kind<item_agujero>("item_agujero").sprite("spr_item_agujero");
  w.add_kind<item_bomba_vertical>("item_bomba_vertical").sprite("spr_item_bomba_vertical");
  w.add_kind<item_hipervelocidad>("item_hipervelocidad").sprite("spr_item_hipervelocidad");
  w.add_kind<item_tiempo>("item_tiempo").sprite("spr_item_tiempo");
  w.add_kind<item_muelle>("item_muelle").sprite("spr_item_muelle");
  w.add_kind<item_multirayo>("item_multirayo").sprite("spr_item_multirayo");
  w.add_kind<item_rayo>("item_rayo").sprite("spr_item_rayo");
}

}  // namespace brelvonda
