// The warning that the field nears the red line: while the lowest piece of any column is within
// two rows of it, the line pulses (with fewer flashes it only glows) and, with sound on, a soft
// cue repeats slowly. It only tells: no rule looks at it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/fields.hpp"
#include "platform/world.hpp"

namespace brelvonda {

class DangerWarning {
 public:
  // Once a step while the room runs: starts, repeats its cue, ends.
  void step(rt::World& world);
  void draw(rt::World& world) const;
  bool active() const { return active_; }
  void reset() {
    active_ = false;
    looked_ = false;
  }

  // Steps between two plays of the cue.
  static constexpr int cue_every = 96;

 private:
  bool active_ = false;
  std::int64_t since_ = 0;  // the step it began

  // Whether a piece of the field hangs within two rows of the red line.
  bool piece_near_the_line(const rt::World& world);
  // The last look at the field, kept while nothing of it moves.
  bool looked_ = false, in_danger_ = false, was_playing_ = false;
  rt::World::Placements placements_;
  std::vector<rt::Instance*> found_;
};

}  // namespace brelvonda
