// The field's invariants, watched from outside after every step. Built into the test and soak
// builds only: it reads the world and never changes it, so a game with it runs exactly as one
// without it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/world.hpp"

namespace brelvonda::check {

// Two field pieces in one cell, once no push moves them; "" when there are none.
std::string shared_cell(const rt::World& w);
// A field piece at rest that is not on a column centre and a row line; "" when there is none.
std::string off_grid(const rt::World& w);

class Invariants {
 public:
  // How long input may stay locked while the level goes on. The longest turn (a move across
  // the field, a shot sent on through a wormhole and back, the multi-lightning) takes about a
  // second and a half.
  static constexpr std::int64_t longest_lock = 300;
  static constexpr int most_instances = 3000;

  // Call after each step; "" while everything holds, otherwise what broke.
  std::string after_step(const rt::World& w);

 private:
  std::string room_;
  std::int64_t locked_since_ = -1;
};

}  // namespace brelvonda::check
