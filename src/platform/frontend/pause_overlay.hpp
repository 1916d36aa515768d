// What a frontend shows while the game is paused: the game's last frame, dimmed, with "Paused"
// and how to go on, drawn by the frontend in the world's ordinary font.
#pragma once

#include "platform/image.hpp"
#include "platform/world.hpp"

namespace frontend {

// Draws into out (resized to the frame's size) the frame with the overlay over it.
void draw_pause_overlay(rt::World& world, const rt::Image& frame, rt::Image& out);

}  // namespace frontend
