// Watching a replay in a window: the bar over the top of the field that says it is a replay,
// with its speed (x1, x2, x4), its place and what the keys do, and the plain logic of those
// keys. The inputs come from the replay alone: the player's taps never play.
#pragma once

#include "platform/image.hpp"
#include "platform/world.hpp"

namespace frontend {

class ReplayWatch {
 public:
  enum class Control { speed_1, speed_2, speed_4, pause, leave };
  explicit ReplayWatch(long long steps) : steps_(steps) {}

  void press(Control c);
  // How many steps to play for one step of real time: none while paused or once it is over.
  int steps_now() const;
  // The replay's step just played.
  void played() { ++step_; }
  long long step() const { return step_; }
  long long steps() const { return steps_; }
  bool over() const { return step_ >= steps_; }
  bool paused() const { return paused_; }
  bool left() const { return left_; }
  int speed() const { return speed_; }

 private:
  long long steps_;
  long long step_ = 0;
  int speed_ = 1;
  bool paused_ = false;
  bool left_ = false;
};

// The frame with the bar drawn over its top.
void draw_replay_bar(rt::World& world, const ReplayWatch& watch, const rt::Image& frame,
                     rt::Image& out);

}  // namespace frontend
