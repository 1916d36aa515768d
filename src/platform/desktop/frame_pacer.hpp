// 60 steps a second on the real clock (SDL's performance counter), without drift; after a
// hitch at most a few steps are caught up, never a burst.
#pragma once

#include "platform/frontend/pacing.hpp"

namespace desktop {

class FramePacer {
 public:
  FramePacer();
  // Count from now with nothing owed: at the start and when the game continues after a pause.
  void restart();
  // The steps to run now (0 when the next is not yet due).
  int due();
  // Sleep until about when the next step is due.
  void wait();

 private:
  frontend::StepClock clock_;
};

}  // namespace desktop
