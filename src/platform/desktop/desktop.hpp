// The SDL2 desktop frontend: a window showing the field scaled to fit, mouse and touch as
// touches, the back key, 60 steps a second and the mixer's audio.
#pragma once

#include <string>

#include "platform/world.hpp"

namespace desktop {

// Start the world in first_room and run it until the window closes or the game ends.
// Returns the process exit code.
int run(rt::World& world, const std::string& first_room);

}  // namespace desktop
