/*
 * Slides the level-failed panel to the centre and waits for a held touch to leave the level.
 */
#include "levels/cartel_level_failed.hpp"

#include "levels/panel_moves.hpp"

namespace brelvonda {

void cartel_level_failed::create() {
  depth = -880;
  if (sound_on()) {
    lower_weather_music(world(), 1);
    stop_sound("snd_explosion");
    world().audio().play("snd_no_more_moves");
  }
  tween_move(960, world().room_height() / 2.0, world().room_width() / 2.0, y, 30,
             rt::Ease::back_out);
}

void cartel_level_failed::held_anywhere() {
  // A touch still held from play does nothing until the panel has reached the centre.
  if (!rt::approx_eq(x, world().room_width() / 2.0)) return;
  tween_move(x, y, -480, y, 30, rt::Ease::cubic_in);
  world().goto_room("room_select_level");
}

}  // namespace brelvonda
