// The rooms of the game and what each holds.
#pragma once

#include <string>
#include <vector>

#include "platform/world.hpp"

namespace brelvonda {

void register_rooms(rt::World& world);
// The fixed instances a level room holds before its pieces, controller first.
std::vector<rt::LayoutItem> level_room_fixed(bool fixed_colours);

}  // namespace brelvonda
