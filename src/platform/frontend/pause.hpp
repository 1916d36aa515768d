// The pause the player sees. When the window or the page goes away the game stops; once it is
// back the game stays stopped under the "Paused" overlay until the player taps or presses a
// key, and that tap or key only ends the pause: it never reaches the game. Plain logic, for the
// tests; pause_overlay.hpp draws what is shown meanwhile.
#pragma once

namespace frontend {

class PauseGate {
 public:
  // The window lost the focus or was hidden, the page was put away.
  void away() { paused_ = true; }
  bool paused() const { return paused_; }
  // A tap or a key while the game can be seen: true when it ended the pause (and so must be
  // kept from the game), false when the game was running and it is the game's.
  bool wake() {
    if (!paused_) return false;
    paused_ = false;
    return true;
  }

 private:
  bool paused_ = false;
};

}  // namespace frontend
