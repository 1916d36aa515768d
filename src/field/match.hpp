// Shared operations of match resolution: the debris burst, removing a piece for points. (The
// match request is the match checker's own, in chequea_colisiones.hpp.)
#pragma once

#include "platform/world.hpp"

namespace brelvonda {

// Four debris fragments at (x, y) in frame.
void debris_burst(rt::World& world, double x, double y, double frame);
// A debris burst and a points popup at (x, y), then the piece goes.
void remove_for_points(rt::World& world, rt::Instance& piece, double x, double y);

}  // namespace brelvonda
