// The hint a player asks for: the careful player's next collect and shot on the field as it
// stands, read the way the bots read it.
#pragma once

#include "platform/world.hpp"

namespace bot {

// In the collect turn, the column to collect from and the one to shoot up; with a shot held,
// collect is -1 and shoot the column for it. False when nothing can be done.
bool hint_for(const rt::World& world, int& collect, int& shoot);

}  // namespace bot
