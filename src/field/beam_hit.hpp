// What the laser's beam does to a shot on its line, for the beam: the shot sits above the laser
// (it meets the laser's bases), so the beam reaches it through this (defined with the shot, in
// disparo.cpp).
#pragma once

#include "platform/world.hpp"

namespace brelvonda {

// The beam crosses the cell at (x, y) while it is strong: a shot there burns.
void beam_crosses(rt::World& world, double x, double y);

}  // namespace brelvonda
