// Keeping the screen awake while the game asks for it and is being played, where the browser
// offers a screen wake lock. The browser lets it go by itself when the page is hidden.
#pragma once

namespace web {

class WakeLock {
 public:
  // Hold the lock or let it go; asks the browser only when the wish changes.
  void want(bool on);

 private:
  bool on_ = false;
};

}  // namespace web
