// What a frontend hands the world for one step: touches that start, touches held, keys.
#pragma once

#include <vector>

namespace rt {

struct Touch {
  double x = 0, y = 0;
};

struct InputFrame {
  std::vector<Touch> pressed;  // touches that start in this step
  std::vector<Touch> held;     // touches down in this step (those that start included)
  bool back = false;           // the back key (code 8) went down in this step
};

inline constexpr int vk_backspace = 8;

}  // namespace rt
