// How a shot becomes a piece of the field.
#pragma once

#include "platform/world.hpp"

namespace brelvonda {

class disparo;

// A ball of the shot's frame in the cell below p; the match request; the turn back to collect.
void attach_below(disparo& shot, rt::Instance& p);
// The same on the top row, in the shot's column.
void attach_top(disparo& shot);
// Set the launcher's move going: destx and its alarm 0.
void move_request(rt::World& world, double destx);

}  // namespace brelvonda
