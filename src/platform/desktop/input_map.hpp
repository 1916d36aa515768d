// SDL's mouse, touch and key events as the field's touches, the back key and the game's keys.
#pragma once

#include <SDL.h>

#include "platform/desktop/window.hpp"
#include "platform/frontend/pointers.hpp"

namespace desktop {

// Ask SDL for real events only: no mouse events made up from touches, nor the reverse, so a
// finger never counts twice. Call before SDL_Init.
void set_input_hints();

// Feed one event to the pointers; true when it was an input event.
bool map_input(const SDL_Event& event, const Window& window, frontend::PointerTracker& pointers);

}  // namespace desktop
