// Effects that many kinds call for: the screen flash, the particle burst, the sparkle stream.
#pragma once

#include "platform/world.hpp"

namespace brelvonda {

// A screen flash: a fondo_explosion at (0, 0).
void screen_flash(rt::World& world);
// 20 spark streaks on system 1, within 4 pixels of (x, y).
void particle_burst(rt::World& world, double x, double y);
// 3 sparkles on system 2 at (x, y).
void sparkle_stream(rt::World& world, double x, double y);

}  // namespace brelvonda
