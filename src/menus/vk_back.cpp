#include "menus/vk_back.hpp"

namespace brelvonda {

void vk_back::step() {
  if (!world().key_pressed(rt::vk_backspace)) return;
  if (world().room_name() == "room_menu") {
    world().end_game();
  } else {
    world().goto_room("room_menu");
  }
}

}  // namespace brelvonda
