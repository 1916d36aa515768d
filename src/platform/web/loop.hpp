// The page's run loop: once per animation frame the steps due on the real clock run (60 a
// second; late frames are caught up a few steps a frame, so a slow device keeps the rules' pace),
// the last frame is shown and each step's sound queued. While the page is away nothing steps;
// once it is back the "Paused" overlay stays up until the next tap or key, and the game goes on
// where it stopped, with the time away not owed. When the game ends the loop stops and the page
// shows its end screen.
#pragma once

#include "platform/frontend/pacing.hpp"
#include "platform/frontend/pause.hpp"
#include "platform/image.hpp"
#include "platform/web/audio.hpp"
#include "platform/web/back_key.hpp"
#include "platform/web/canvas.hpp"
#include "platform/web/gamepads.hpp"
#include "platform/web/input.hpp"
#include "platform/web/preferences.hpp"
#include "platform/web/presence.hpp"
#include "platform/web/test_hook.hpp"
#include "platform/web/wake_lock.hpp"
#include "platform/world.hpp"

namespace web {

class Loop {
 public:
  // The world must have started; it must outlive the loop.
  explicit Loop(rt::World& world);
  Loop(const Loop&) = delete;
  Loop& operator=(const Loop&) = delete;

  // Listen to the page and ask for animation frames; the loop must stay where it is.
  void run();
  // One animation frame at time_ms (the page's clock); false when the loop is over.
  bool frame(double time_ms);

 private:
  // Follow the page's presence: pause, or take the pause's end.
  void check_presence();
  void read_pads();
  void show_paused();
  void step();
  void finish();

  rt::World& world_;
  rt::Image frame_;
  Canvas canvas_;
  Audio audio_;
  Input input_;
  Gamepads pads_;
  Presence presence_;
  Preferences preferences_;
  frontend::PauseGate pause_;
  rt::Image paused_frame_;
  bool was_paused_ = false;
  BackButton back_;
  WakeLock wake_;
  TestHook hook_;
  frontend::StepClock clock_;
  bool present_ = false;
  bool restart_clock_ = true;
};

}  // namespace web
