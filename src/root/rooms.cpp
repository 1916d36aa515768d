/*
 * Defines the rooms and what each one holds when it starts. The first room and the two menu
 * screens have contents fixed in code, while the tutorial and the levels hand the world a function
 * that calls play_room_layout, which joins the fixed instances of play_room_fixed with the pieces
 * read from the room's text. replace_room_layout swaps that function for one returning a supplied
 * layout, behind the same fixed instances. play_room_fixed also decides what counts as a play
 * room, and both paths rely on its answer.
 */
#include "root/rooms.hpp"

#include "core/level_table.hpp"
#include "core/vars.hpp"
#include "field/chequea_colisiones.hpp"
#include "field/geometry.hpp"
#include "field/limite_arriba.hpp"
#include "field/limite_bajo.hpp"
#include "field/player.hpp"
#include "levels/barra.hpp"
#include "levels/cartel_select_level.hpp"
#include "levels/init.hpp"
#include "levels/room_files.hpp"
#include "menus/menu.hpp"
#include "menus/social_event.hpp"
#include "menus/tutorial.hpp"
#include "menus/vk_back.hpp"

namespace brelvonda {

namespace {
// Pairs the id of kind T with a position. The default settings is an empty function, which marks
// an item with nothing to set.
template <class T>
rt::LayoutItem item(double x, double y, std::function<void(rt::Instance&)> settings = {}) {
  return {rt::kind_id<T>(), x, y, std::move(settings)};
}

// Searching backwards from position 0 can match only at the start, so this is a prefix test:
// "room_nivel_12" passes and "room_menu" fails. The number is not checked, so "room_nivel_0"
// passes too.
bool is_level_room(const std::string& room) {
  return room.rfind("room_nivel_", 0) == 0;
}

// A play room's pieces come from its layout file, read each time the room starts.
std::vector<rt::LayoutItem> play_room_layout(rt::World& world, const std::string& name) {
  RoomLayout layout;
  std::string error;
  const std::string text = embedded_room_text(name);
  // A room with no text is no error: layout stays at its defaults and the room holds just its
  // fixed instances. When the reading fails, the message is logged and the layout is reset, so no
  // half-read pieces get into the room.
  if (!text.empty() && !read_room_layout(world, text, "rooms/" + name + ".txt", layout, error)) {
    world.debug(error);
    layout = {};
  }
  std::vector<rt::LayoutItem> items = play_room_fixed(name, layout.parsed.colours_fixed);
  items.insert(items.end(), layout.pieces.begin(), layout.pieces.end());
  return items;
}

// Every room but the first holds the back-key watcher and the advert listener.
void add_watchers(std::vector<rt::LayoutItem>& items) {
  items.push_back(item<vk_back>(0, 0));
  items.push_back(item<social_event>(0, 0));
}
// A screen of the menus: the menu backdrop, its items, then the watchers.
rt::RoomDef screen_room(const std::string& name, std::vector<rt::LayoutItem> items) {
  rt::RoomDef room;
  room.name = name;
  room.background_colour = 4210752;
  room.background_image = "spr_fondo_menu";
  add_watchers(items);
  // The function keeps its own copy of the list, since items ends with this call, and gives out a
  // fresh copy each time it is asked.
  room.layout = [items] { return items; };
  return room;
}
}  // namespace

std::vector<rt::LayoutItem> play_room_fixed(const std::string& room, bool fixed_colours) {
  std::vector<rt::LayoutItem> items;
  if (is_level_room(room)) {
    items = {
        item<init>(0, 0,
                   [fixed_colours](rt::Instance& i) {
                     // The flag is captured by value because the item outlives this call. The cast
                     // holds because the item was made for the kind init. The tutorial branch has
                     // no init and leaves the flag unused.
                     static_cast<class init&>(i).fixed_colours = fixed_colours;
                   }),
        item<chequea_colisiones>(0, 0),
        item<player>(240, grid::launcher_y),
        item<barra>(grid::bar_x, grid::bar_y),
        item<limite_arriba>(0, 0),
        item<limite_bajo>(0, grid::bottom_line_y),
    };
  } else if (room == "room_help1") {
    // The tutorial runs no timer bar: a first game is never rushed.
    items = {
        item<init_help>(0, 0),          item<cartel_help1>(240, 330),
        item<chequea_colisiones>(0, 0), item<player>(240, grid::launcher_y),
        item<limite_arriba>(0, 0),      item<limite_bajo>(0, grid::bottom_line_y),
    };
  } else {
    // Leaves before the watchers are added, so the list is truly empty; replace_room_layout reads
    // that as a room without a field.
    return items;
  }
  add_watchers(items);
  return items;
}

bool replace_room_layout(rt::World& world, const std::string& room, const RoomLayout& layout,
                         std::string& error) {
  // Has to be asked separately, because play_room_fixed accepts any name with the level prefix:
  // "room_nivel_0" would get a full set of fixed instances. On either failure the room keeps the
  // layout it had.
  if (!world.has_room(room)) {
    error = "there is no room \"" + room + "\"";
    return false;
  }
  std::vector<rt::LayoutItem> items = play_room_fixed(room, layout.parsed.colours_fixed);
  // Pieces need a field: in any other room they would stand in a dead room.
  if (items.empty()) {
    error = room + " holds no field: a layout is for a level room or the tutorial";
    return false;
  }
  items.insert(items.end(), layout.pieces.begin(), layout.pieces.end());
  // From now on each start of the room gives these same pieces, and the room's embedded text is no
  // longer read.
  world.set_room_layout(room, [items] { return items; });
  return true;
}

void register_rooms(rt::World& world) {
  rt::RoomDef first;
  first.name = "room_inicio";
  first.layout = [] { return std::vector<rt::LayoutItem>{item<vars>(0, 0)}; };
  world.add_room(first);

  world.add_room(screen_room("room_menu", {
                                              item<titulo>(240, 190),
                                              item<btn_play_relax>(240, 420),
                                              item<btn_play_arcade>(240, 530),
                                              item<btn_musica>(180, 660),
                                              item<btn_share>(300, 660),
                                          }));
  world.add_room(screen_room("room_select_level", {item<cartel_select_level>(240, 320)}));

  rt::RoomDef help;
  help.name = "room_help1";
  help.background_image = "spr_fondo_dia";
  // The world is captured by reference because play_room_layout reads and logs through it; it must
  // outlive the stored function.
  help.layout = [&world] { return play_room_layout(world, "room_help1"); };
  world.add_room(help);

  for (int n = 1; n <= level_count; ++n) {
    rt::RoomDef level;
    level.name = "room_nivel_" + std::to_string(n);
    // The name is copied into the function, since level is gone at the end of each turn of the
    // loop.
    level.layout = [&world, name = level.name] { return play_room_layout(world, name); };
    world.add_room(level);
  }
}

}  // namespace brelvonda
