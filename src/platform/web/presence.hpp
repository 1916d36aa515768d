// Whether the player can see and reach the page: it is shown (not a hidden tab, not minimised,
// not put away in the page cache, not on a phone held sideways) and has the focus. The game
// steps only while both hold.
// A hidden page gets no animation frames, so a change is also told at once, when it happens.
#pragma once

#include <functional>

namespace web {

class Presence {
 public:
  // Start listening to the page's visibility and focus; changed runs after each change of
  // either. The object must stay where it is from then on.
  void listen(std::function<void()> changed);
  bool present() const;

 private:
  std::function<void()> changed_;
};

}  // namespace web
