// Where the keys stand (a keyboard's or a gamepad's): the column cursor of the field and the
// focused button of a screen. Not part of the record: no dump shows it, and a game played with
// keys runs exactly as the same game played with touches.
#pragma once

#include <string>

#include "platform/types.hpp"

namespace brelvonda {

struct KeyState {
  bool shown = false;            // drawn from a key on, until the mouse or a touch is used
  int column = -1;               // the field's cursor, 0 to 9; -1 until a key shows it in the room
  rt::InstanceId focus = 0;      // the focused button; 0 for the first of the screen
  std::string room;              // the room the cursor and the focus belong to
  const void* screen = nullptr;  // and the game's screen over it, if any
};

}  // namespace brelvonda
