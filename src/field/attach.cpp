#include "field/attach.hpp"

#include "core/state.hpp"
#include "field/bola.hpp"
#include "field/furniture.hpp"
#include "field/groups.hpp"
#include "field/match.hpp"
#include "field/moving.hpp"

namespace brelvonda {

namespace {
void attach_at(disparo& shot, double x, double y) {
  rt::World& w = shot.world();
  Globals& g = globals(w);
  const double f = shot.image_index;
  g.pulsado = false;
  w.create<bola>(x, y).image_index = f;
  match_request(w, x, y, f);
  g.turno = g.recoger;
  w.destroy_all<estela_abajo>();
  shot.destroy();
}
}  // namespace

void attach_below(disparo& shot, rt::Instance& p) {
  attach_at(shot, p.x, p.y + 48);
}

void attach_top(disparo& shot) {
  // Only a shot sent on above the field by a wormhole on the top row finds that cell taken: it
  // comes back down as a falling piece instead of being put on top of the piece there.
  if (shot.world().at_point(rt::kind_id<objetos>(), shot.x, 24)) {
    shot.fall_back();
    return;
  }
  attach_at(shot, shot.x, 24);
}

void move_request(rt::World& world, double destx) {
  globals(world).destx = destx;
  if (player* p = world.first<player>()) p->set_alarm(0, 1);
}

}  // namespace brelvonda
