// Touches, the mouse and the keys of the page, gathered into each step's input. Every finger is
// a touch of its own; the mouse's left button is one more touch, for desktop browsers. Escape
// and Backspace are the back key; the arrows or WASD, Space, Enter and P are the game's keys.
// Touches are taken from the whole page, so one in the bars lands on the nearest edge of the field.
#pragma once

#include <functional>

#include "platform/frontend/pause.hpp"
#include "platform/frontend/pointers.hpp"
#include "platform/web/canvas.hpp"

namespace web {

class Input {
 public:
  // on_gesture runs inside each event that lets a page start its sound.
  Input(const Canvas& canvas, std::function<void()> on_gesture)
      : canvas_(canvas), on_gesture_(std::move(on_gesture)) {}
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // Start listening; the object must stay where it is from then on.
  void listen();
  frontend::PointerTracker& pointers() { return pointers_; }

  // What the event handlers do, in field coordinates.
  void finger(int action, long id, double page_x, double page_y);
  void mouse(int action, double page_x, double page_y);
  void gesture() { on_gesture_(); }
  // While the game is paused the first tap or key only ends the pause.
  void set_pause(frontend::PauseGate* gate) { pause_ = gate; }
  bool wake() { return pause_ && pause_->wake(); }

  enum { down, move, up };

 private:
  const Canvas& canvas_;
  std::function<void()> on_gesture_;
  frontend::PointerTracker pointers_;
  bool mouse_down_ = false;
  frontend::PauseGate* pause_ = nullptr;
};

}  // namespace web
