/*
 * Tells the world which kinds of object the field can hold, giving each a name, in nearly all
 * cases a sprite, and the handlers to run when it meets another kind. Collisions are listed on one
 * side only: the shot, the falling ball, the lower limit and the explosion check carry the
 * handlers, while the pieces they meet carry none. A handler that is written but not listed here
 * is not tied to a collision.
 */
#include "field/kinds.hpp"
#include "field/laser.hpp"

namespace brelvonda {

void register_field_kinds(rt::World& w) {
  w.add_kind<bola>("bola").sprite("spr_bola");
  w.add_kind<bomba>("bomba").sprite("spr_bomba");
  w.add_kind<roca>("roca").sprite("spr_roca");
  w.add_kind<mezclar>("mezclar").sprite("spr_mezclar");
  w.add_kind<tiempo>("tiempo").sprite("spr_tiempo");
  w.add_kind<hipervelocidad>("hipervelocidad").sprite("spr_hipervelocidad");
  w.add_kind<muelle>("muelle").sprite("spr_muelle");
  w.add_kind<agujero_de_gusano1>("agujero_de_gusano1").sprite("spr_agujero_de_gusano1");
  w.add_kind<agujero_de_gusano2>("agujero_de_gusano2").sprite("spr_agujero_de_gusano2");
  w.add_kind<base_rayo_izquierda>("base_rayo_izquierda").sprite("spr_base_rayo_izquierda");
  w.add_kind<base_rayo_derecha>("base_rayo_derecha").sprite("spr_base_rayo_derecha");
  w.add_kind<multirayo>("multirayo").sprite("spr_multirayo");
  w.add_kind<bomba_vertical>("bomba_vertical").sprite("spr_bomba_vertical");

  // Shares the balls' sprite, so a shot turned back can hand over its image_index unchanged. With
  // no entry for balls or rocks, it falls past them to the launcher.
  w.add_kind<bola_cayendo>("bola_cayendo")
      .sprite("spr_bola")
      .collides<player>(&bola_cayendo::collision_player)
      .collides<agujero_de_gusano1>(&bola_cayendo::collision_agujero1)
      .collides<agujero_de_gusano2>(&bola_cayendo::collision_agujero2);
  // The handlers are what end or redirect a flight. A piece kind left out of this list would let
  // the shot fly on through it.
  w.add_kind<disparo>("disparo")
      .sprite("spr_bola")
      .collides<limite_arriba>(&disparo::collision_limite_arriba)
      .collides<bola>(&disparo::collision_bola)
      .collides<roca>(&disparo::collision_roca)
      .collides<base_rayo_izquierda>(&disparo::collision_base_izquierda)
      .collides<base_rayo_derecha>(&disparo::collision_base_derecha)
      .collides<bomba>(&disparo::collision_bomba)
      .collides<mezclar>(&disparo::collision_mezclar)
      .collides<tiempo>(&disparo::collision_tiempo)
      .collides<hipervelocidad>(&disparo::collision_hipervelocidad)
      .collides<muelle>(&disparo::collision_muelle)
      .collides<agujero_de_gusano1>(&disparo::collision_agujero1)
      .collides<agujero_de_gusano2>(&disparo::collision_agujero2)
      .collides<multirayo>(&disparo::collision_multirayo);
  // Has neither sprite nor collision entry: the beam draws itself and finds shots by point tests
  // in draw_end, where it can stop hitting once it has faded.
  w.add_kind<rayo>("rayo");
  w.add_kind<estela_arriba>("estela_arriba").sprite("spr_estela_arriba");
  w.add_kind<estela_abajo>("estela_abajo").sprite("spr_estela_abajo");

  w.add_kind<tactil>("tactil").sprite("spr_tactil");
  w.add_kind<player>("player").sprite("spr_player");
  w.add_kind<limite_arriba>("limite_arriba").sprite("spr_limite_arriba");
  // One handler answers for the whole objetos group instead of a single kind.
  w.add_kind<limite_bajo>("limite_bajo")
      .sprite("spr_limite_bajo")
      .collides_group<objetos>(&limite_bajo::collision_objetos);
  w.add_kind<chequea_colisiones>("chequea_colisiones");
  w.add_kind<trozo_bola>("trozo_bola").sprite("spr_trozo_bola");
  w.add_kind<check_explosion>("check_explosion")
      .sprite("spr_bola")
      .collides<bola>(&check_explosion::collision_bola);
  register_groups(w);
}

}  // namespace brelvonda
