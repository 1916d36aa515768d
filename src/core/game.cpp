#include "core/game.hpp"

#include "core/vars.hpp"

namespace brelvonda {

std::string install(rt::World& world, const Options&) {
  world.add_kind<vars>("vars");
  rt::RoomDef first;
  first.name = "room_inicio";
  first.layout = [] { return std::vector<rt::LayoutItem>{{rt::kind_id<vars>(), 0, 0, {}}}; };
  world.add_room(first);
  rt::RoomDef menu;
  menu.name = "room_menu";
  world.add_room(menu);
  return first.name;
}

}  // namespace brelvonda
