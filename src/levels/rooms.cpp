/*
 * Defines the starting room, the menu and the numbered level rooms. A level room begins with the
 * fixed instances and then adds the pieces of its layout file. Registering a level stores just a
 * function, so a faulty file shows up when its room is built.
 */
#include "levels/rooms.hpp"

#include "core/vars.hpp"
#include "field/chequea_colisiones.hpp"
#include "field/furniture.hpp"
#include "levels/barra.hpp"
#include "levels/init.hpp"
#include "levels/level_table.hpp"
#include "levels/room_files.hpp"
#include "levels/room_layout.hpp"

namespace brelvonda {

namespace {
template <class T>
rt::LayoutItem item(double x, double y, std::function<void(rt::Instance&)> settings = {}) {
  return {rt::kind_id<T>(), x, y, std::move(settings)};
}

// A level room's pieces come from its layout file; the file is read when the room starts.
std::vector<rt::LayoutItem> level_layout(rt::World& world, const std::string& name) {
  RoomLayout layout;
  std::string error;
  const std::string text = embedded_room_text(name);
  // A room without a file keeps an empty layout and holds just the fixed instances. A faulty file
  // is reported through debug and ends the same way: the layout is reset, so no half-read pieces
  // or colour setting remain.
  if (!text.empty() && !read_room_layout(world, text, "rooms/" + name + ".txt", layout, error)) {
    world.debug(error);
    layout = {};
  }
  // The fixed instances go in first, so the controller comes before the pieces.
  std::vector<rt::LayoutItem> items = level_room_fixed(layout.parsed.colours_fixed);
  items.insert(items.end(), layout.pieces.begin(), layout.pieces.end());
  return items;
}
}  // namespace

std::vector<rt::LayoutItem> level_room_fixed(bool fixed_colours) {
  return {
      item<init>(0, 0,
                 [fixed_colours](rt::Instance& i) {
                   static_cast<class init&>(i).fixed_colours = fixed_colours;
                 }),
      item<chequea_colisiones>(0, 0),
      item<player>(240, 649),
      item<barra>(13, 744),
      item<limite_arriba>(0, 0),
      item<limite_bajo>(0, 668),
  };
}

void register_rooms(rt::World& world) {
  rt::RoomDef first;
  first.name = "room_inicio";
  first.layout = [] { return std::vector<rt::LayoutItem>{item<vars>(0, 0)}; };
  world.add_room(first);

  rt::RoomDef menu;
  menu.name = "room_menu";
  menu.background_colour = 4210752;
  world.add_room(menu);

  for (int n = 1; n <= level_count; ++n) {
    rt::RoomDef level;
    // The name doubles as the file's key: level 1 becomes room_nivel_1 and reads
    // rooms/room_nivel_1.txt.
    level.name = "room_nivel_" + std::to_string(n);
    // The name is copied because level ends with this turn of the loop, while the world is held by
    // reference and must outlive the function.
    level.layout = [&world, name = level.name] { return level_layout(world, name); };
    world.add_room(level);
  }
}

}  // namespace brelvonda
