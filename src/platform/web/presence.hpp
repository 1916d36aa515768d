// Whether the player can see and reach the page: it is shown (not a hidden tab, not minimised,
// not put away in the page cache) and has the focus. The game steps only while both hold.
#pragma once

namespace web {

class Presence {
 public:
  // Start listening to the page's visibility and focus.
  void listen();
  bool present() const;
};

}  // namespace web
