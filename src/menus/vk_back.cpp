/*
 * Polls the backspace key once a step and lets the room's name decide where it leads; draw_end
 * leaves the note to draw_save_note.
 */
#include "menus/vk_back.hpp"

#include "hud/save_note.hpp"

namespace brelvonda {

void vk_back::step() {
  if (!world().key_pressed(rt::vk_backspace)) return;
  if (world().room_name() == "room_menu") {
    world().end_game();
  } else {
    world().goto_room("room_menu");
  }
}

void vk_back::draw_end() {
  draw_save_note(world());
}

}  // namespace brelvonda
