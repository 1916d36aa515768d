#include "levels/register.hpp"

#include "levels/barra.hpp"
#include "levels/init.hpp"
#include "levels/panels.hpp"

namespace brelvonda {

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
}

}  // namespace brelvonda
