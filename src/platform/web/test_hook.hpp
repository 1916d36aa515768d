// What the page tells scripts that drive it (the browser test): window.brelvonda.room() is the
// room's name, .step() the step count, .ready true once the first frame is shown.
#pragma once

#include <cstdint>
#include <string>

namespace web {

class TestHook {
 public:
  void install();
  void report(const std::string& room, std::int64_t step);

 private:
  std::string room_;
  bool ready_ = false;
};

}  // namespace web
