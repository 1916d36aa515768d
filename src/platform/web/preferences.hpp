// What the player asked of every page through the browser: fewer flashes, from
// prefers-reduced-motion, read afresh each frame so that a change applies at once.
#pragma once

namespace web {

class Preferences {
 public:
  void listen();
  bool reduced_motion() const;
};

}  // namespace web
