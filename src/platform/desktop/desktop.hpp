// The SDL2 desktop frontend: a window showing the field scaled to fit, mouse and touch as
// touches, the back key, 60 steps a second and the mixer's audio.
#pragma once

#include <functional>
#include <string>

#include "platform/world.hpp"

namespace desktop {

// Start finding out whether there is a graphics card, while the game makes its art: before
// any thread or SDL is started. run() does it itself when this was not called.
void look_for_graphics_card();

// A replay watched in the window: each step's input (steps 1 to `steps`) comes from it, never
// from the player, whose keys only set its speed, pause it and leave; `at_end` runs once after
// its last step.
struct Playback {
  std::function<rt::InputFrame(long long step)> input;
  long long steps = 0;
  std::function<void()> at_end = {};
};

// Start the world in first_room and run it until the window closes or the game ends.
// Returns the process exit code.
int run(rt::World& world, const std::string& first_room, const Playback* playback = nullptr);

}  // namespace desktop
