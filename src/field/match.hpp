// Shared operations of match resolution: the match request, the debris burst, removing a piece
// for points.
#pragma once

#include "platform/world.hpp"

namespace brelvonda {

// Ask the match checker to resolve the field around a new piece on the next step.
void match_request(rt::World& world, double x, double y, double frame);
// Four debris fragments at (x, y) in frame.
void debris_burst(rt::World& world, double x, double y, double frame);
// A debris burst and a points popup at (x, y), then the piece goes.
void remove_for_points(rt::World& world, rt::Instance& piece, double x, double y);

}  // namespace brelvonda
