/*
 * Small helpers for panels: a position test that tolerates rounding, a fade of the player
 * instances, and a drop in music volume.
 */
#include "levels/panel_moves.hpp"

#include "core/object.hpp"
#include "field/player.hpp"

namespace brelvonda {

bool panel_at_rest(const rt::Instance& panel) {
  return rt::approx_eq(panel.x, panel_rest_x);
}

void fade_out_launcher(rt::World& w) {
  for (auto* p : w.all<player>())
    p->tween_fade(1, 0, 120, rt::Ease::linear);
}

void lower_weather_music(rt::World& w, double ms) {
  const char* music = weather_music(globals(w));
  // The null test comes first because is_playing needs a real name.
  if (music && w.audio().is_playing(music)) w.audio().set_volume(music, 0.2, ms);
}

}  // namespace brelvonda
