// The page's gamepads through the Gamepad API, read once a frame (the API is polled), each
// into the keys of the game on its own; pads plugged in or out between two frames are simply
// there or not.
#pragma once

#include <vector>

#include "platform/frontend/gamepad.hpp"
#include "platform/frontend/pointers.hpp"

namespace web {

class Gamepads {
 public:
  // Read every pad; the keys of what changed go to out.
  void poll(frontend::PointerTracker& out);

 private:
  std::vector<frontend::PadKeys> pads_;  // by the pad's index on the page
};

}  // namespace web
