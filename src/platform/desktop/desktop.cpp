// Being written: a plain window that runs the world at 60 steps a second.
#include "platform/desktop/desktop.hpp"

#include <SDL.h>

#include <iostream>

namespace desktop {

int run(rt::World& world, const std::string& first_room) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::cerr << "brelvonda: no display to open a window on (" << SDL_GetError()
              << ").\nPlay it in a desktop session, or run it without a window: "
                 "brelvonda --headless --help\n";
    return 1;
  }
  world.start(first_room);
  SDL_Quit();
  return 0;
}

}  // namespace desktop
