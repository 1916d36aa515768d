// The rooms of the game and what each holds.
#pragma once

#include <string>
#include <vector>

#include "levels/room_layout.hpp"
#include "platform/world.hpp"

namespace brelvonda {

void register_rooms(rt::World& world);
// The fixed instances a play room (a level or the tutorial) holds before its pieces,
// controller first; none for other rooms.
std::vector<rt::LayoutItem> play_room_fixed(const std::string& room, bool fixed_colours);
// Give a room the pieces of a layout, after the fixed instances that its type implies.
bool replace_room_layout(rt::World& world, const std::string& room, const RoomLayout& layout,
                         std::string& error);

}  // namespace brelvonda
