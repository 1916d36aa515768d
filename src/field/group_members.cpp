#include "field/group_members.hpp"

#include "field/agujero_de_gusano.hpp"
#include "field/bola.hpp"
#include "field/bomba.hpp"
#include "field/groups.hpp"
#include "field/hipervelocidad.hpp"
#include "field/mezclar.hpp"
#include "field/muelle.hpp"
#include "field/multirayo.hpp"
#include "field/rayo.hpp"
#include "field/roca.hpp"
#include "field/tiempo.hpp"

namespace brelvonda {

void register_groups(rt::World& world) {
  using rt::kind_id;
  // Balls and bombs fall away when nothing holds them, and so do the one-shot penalty pieces,
  // the multi-lightning and the spring: pieces that a player would expect to drop with the
  // balls around them. Rocks, wormholes and laser bases never fall: they anchor the field (a
  // wormhole or a base that left would break its pair).
  const std::vector<rt::KindId> destructible = {
      kind_id<bola>(),           kind_id<bomba>(),     kind_id<mezclar>(), kind_id<tiempo>(),
      kind_id<hipervelocidad>(), kind_id<multirayo>(), kind_id<muelle>()};
  std::vector<rt::KindId> all = destructible;
  for (rt::KindId k :
       {kind_id<roca>(), kind_id<agujero_de_gusano1>(), kind_id<agujero_de_gusano2>(),
        kind_id<base_rayo_izquierda>(), kind_id<base_rayo_derecha>()}) {
    all.push_back(k);
  }
  world.add_group<objetos>("objetos", all);
  world.add_group<objetos_destruibles>("objetos_destruibles", destructible);
  world.add_group<bloqueantes>(
      "bloqueantes",
      {kind_id<roca>(), kind_id<bomba>(), kind_id<hipervelocidad>(), kind_id<mezclar>(),
       kind_id<agujero_de_gusano1>(), kind_id<agujero_de_gusano2>(), kind_id<base_rayo_izquierda>(),
       kind_id<base_rayo_derecha>(), kind_id<tiempo>(), kind_id<multirayo>(), kind_id<muelle>()});
}

}  // namespace brelvonda
