// The phone's back button as the game's back key. The page puts one history entry of its own
// on top; going back from it is caught (popstate), counted as a press, and the entry is put
// back. When the game ends, the page goes back past its own entries, to wherever the player
// came from; with nowhere to go it shows a small "Thanks for playing" screen.
#pragma once

namespace web {

class BackButton {
 public:
  void listen();
  // The presses since the last call.
  int take();
  // The game ended: leave the page.
  void leave();
};

}  // namespace web
