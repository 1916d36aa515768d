// The turn: a tap on a column locks input and sends the launcher under it; the launcher collects
// that column's lowest ball, which falls into it (the turn is then shoot and input free); the next
// tap shoots the ball up a column, and when the shot has done what it does the turn ends.
#pragma once

#include "platform/world.hpp"

namespace brelvonda {

// A tap was taken: input stays locked until the launcher is ready again.
void lock_input(rt::World& world);
// The collect found nothing to take, or a piece that refuses it: input is free, the turn stays.
void unlock_input(rt::World& world);
// The collected ball is in the launcher: the turn is shoot, input is free.
void ready_to_shoot(rt::World& world);
// The shot is used up (it attached, or a piece took it): input is free, the turn is collect
// again, and the shot's trail goes.
void end_turn(rt::World& world);

}  // namespace brelvonda
