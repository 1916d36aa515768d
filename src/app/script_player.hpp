// Plays an input script step by step: the commands are sorted by step once and walked with an
// index, so a long script costs the same per step as a short one.
#pragma once

#include <cstddef>
#include <vector>

#include "app/script.hpp"
#include "platform/input.hpp"

namespace app {

class ScriptPlayer {
 public:
  // The script must outlive the player.
  explicit ScriptPlayer(const std::vector<ScriptCommand>& script);

  // Move on to the given step (1, 2, ... in order) and give its input: touches and the back key
  // in the order the script lists them.
  rt::InputFrame advance(long long step);
  // The step's dump and screenshot commands, in script order.
  const std::vector<const ScriptCommand*>& files() const { return files_; }
  bool wants_screenshot() const;

 private:
  struct Touching {
    std::size_t order;  // place in the script
    long long until;    // the first step it is no longer held
    const ScriptCommand* command;
  };
  const ScriptCommand* first_;
  std::vector<const ScriptCommand*> by_step_;
  std::size_t next_ = 0;
  std::vector<Touching> touching_;  // in script order
  std::vector<const ScriptCommand*> files_;
};

}  // namespace app
