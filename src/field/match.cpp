/*
 * Passes a new piece to the match checker through its fields and alarm 0, and turns removed pieces
 * into debris and points.
 */
#include "field/match.hpp"

#include "core/state.hpp"
#include "field/chequea_colisiones.hpp"
#include "field/trozo_bola.hpp"

namespace brelvonda {

void match_request(rt::World& world, double x, double y, double frame) {
  chequea_colisiones* checker = world.first<chequea_colisiones>();
  if (!checker) return;
  checker->xx = x;
  checker->yy = y;
  // A second request before the alarm fires replaces the first.
  checker->ii = frame;
  checker->set_alarm(0, 1);
}

void debris_burst(rt::World& world, double x, double y, double frame) {
  for (int k = 0; k < 4; ++k)
    world.create<trozo_bola>(x, y).image_index = frame;
}

void remove_for_points(rt::World& world, rt::Instance& piece, double x, double y) {
  // The debris takes the piece's shown frame, so this comes before the destroy.
  debris_burst(world, x, y, piece.shown_frame());
  hooks(world).points_popup(world, x, y);
  piece.destroy();
}

}  // namespace brelvonda
