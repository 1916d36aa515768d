// The phone's back button as the game's back key. The page puts one history entry of its own
// on top; going back from it is caught (popstate), counted as a press, and the entry is put
// back. When the game ends, the page shows its own end screen ("Thanks for playing", and a
// button that plays again) and drops its extra entry, so the next back leaves as usual.
#pragma once

namespace web {

class BackButton {
 public:
  void listen();
  // The presses since the last call.
  int take();
  // The game ended: show the page's end screen.
  void leave();
};

}  // namespace web
