// The game controllers SDL knows, opened as they are plugged in and closed as they go; any
// number at once, each read into the keys of the game on its own.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/frontend/gamepad.hpp"
#include "platform/frontend/pointers.hpp"

namespace desktop {

class Gamepads {
 public:
  Gamepads() = default;
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // Feed one event; true when it was a controller's.
  bool handle(const SDL_Event& e, frontend::PointerTracker& pointers);

 private:
  struct Pad {
    SDL_GameController* controller;
    SDL_JoystickID id;
    frontend::PadState state;
    frontend::PadKeys keys;
  };
  Pad* find(SDL_JoystickID id);
  std::vector<Pad> pads_;
};

}  // namespace desktop
