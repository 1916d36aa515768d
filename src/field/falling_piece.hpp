// Making a falling piece, for the kinds below it: the launcher's collect, and a shot that comes
// back down (a spring, a wormhole that lets nothing through, the top row taken). The falling
// piece's catch makes a shot in the launcher, so bola_cayendo sits above the shot and the
// launcher, and they make one through this (defined with the kind, in bola_cayendo.cpp).
#pragma once

#include "platform/world.hpp"

namespace brelvonda {

// A falling piece of the given frame at (x, y), dropping at the shot's speed.
rt::Instance& make_falling_piece(rt::World& world, double x, double y, double frame);

}  // namespace brelvonda
