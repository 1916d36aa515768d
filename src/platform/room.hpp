// Rooms: named screens with a size, a background and a layout of instances.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/types.hpp"

namespace rt {

class Instance;

// One placed instance: its kind, position, and settings run right after its Create.
struct LayoutItem {
  KindId kind = -1;
  double x = 0, y = 0;
  std::function<void(Instance&)> settings;
};

struct RoomDef {
  std::string name;
  int width = 480;
  int height = 854;
  Colour background_colour = c_black;
  std::string background_image;  // sprite name, empty for none
  // Made anew each time the room starts, so that a layout may depend on the game's state.
  std::function<std::vector<LayoutItem>()> layout;
};

}  // namespace rt
