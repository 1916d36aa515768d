// The SDL2 desktop frontend: a window showing the field scaled to fit, mouse and touch as
// touches, the back key, 60 steps a second and the mixer's audio.
#pragma once

#include <string>

#include "platform/world.hpp"

namespace desktop {

// Start finding out whether there is a graphics card, while the game makes its art: before
// any thread or SDL is started. run() does it itself when this was not called.
void look_for_graphics_card();

// Start the world in first_room and run it until the window closes or the game ends.
// Returns the process exit code.
int run(rt::World& world, const std::string& first_room);

}  // namespace desktop
