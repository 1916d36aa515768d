/*
 * Key presses set a replay's speed, pause and leave state, the count of steps to play follows from
 * that state, and the bar shows it over a copy of the frame. Drawing only reads the watch.
 */
#include "platform/frontend/replay_bar.hpp"

#include <string>

#include "platform/canvas.hpp"

namespace frontend {

void ReplayWatch::press(Control c) {
  switch (c) {
    case Control::speed_1:
      speed_ = 1;
      break;
    case Control::speed_2:
      speed_ = 2;
      break;
    case Control::speed_4:
      speed_ = 4;
      break;
    // Pause leaves speed_ alone, so play goes on at the speed last chosen, even one chosen while
    // paused.
    case Control::pause:
      paused_ = !paused_;
      break;
    case Control::leave:
      left_ = true;
      break;
  }
}

int ReplayWatch::steps_now() const {
  if (paused_ || left_ || over()) return 0;
  // The last batch is cut to what is left, so the place cannot run past the end: 10 steps with 8
  // played at speed 4 gives 2.
  const long long left = steps_ - step_;
  return left < speed_ ? static_cast<int>(left) : speed_;
}

void draw_replay_bar(rt::World& world, const ReplayWatch& watch, const rt::Image& frame,
                     rt::Image& out) {
  out = frame;
  const double w = out.width;
  rt::Canvas c(world.sprites(), world.fonts());
  c.set_target(&out);
  c.rectangle(0, 0, w, 44, rt::c_black, 0.7);
  const rt::FontId font = world.fonts().find("font0");
  // Without the font the frame still gets its dark band, only no words.
  if (!world.fonts().valid(font)) return;
  c.set_font(font);
  c.set_colour(rt::c_white);
  c.set_halign(rt::HAlign::left);
  // One append at a time: GCC 12 at -O3 warns (wrongly) of an overlapping copy otherwise.
  std::string state = "Replay  ";
  if (watch.over()) {
    state.append("the end");
  } else if (watch.paused()) {
    state.append("paused");
  } else {
    state.append("x").append(std::to_string(watch.speed()));
  }
  c.text(10, 13, state, 1, 1);
  c.set_halign(rt::HAlign::right);
  std::string place = std::to_string(watch.step());
  place.append(" / ").append(std::to_string(watch.steps()));
  c.text(w - 10, 13, place, 1, 1);
  c.set_colour(0xE8D8C8);
  c.set_halign(rt::HAlign::centre);
  c.text(w / 2, 33, "1 2 4 speed   Space pause   Esc leave", 0.8, 0.8);
}

}  // namespace frontend
