// What the level-end panels share: the resting place they slide to, the launcher fading out,
// the weather music lowered.
#pragma once

#include "platform/world.hpp"

namespace brelvonda {

inline constexpr double panel_rest_x = 240;

bool panel_at_rest(const rt::Instance& panel);
void fade_out_launcher(rt::World& w);
void lower_weather_music(rt::World& w, double ms);

}  // namespace brelvonda
