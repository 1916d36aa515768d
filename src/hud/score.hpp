// The score counter, the high-score and target texts, and the chain counter text.
#pragma once

#include "core/object.hpp"

namespace brelvonda {

// Rolls the pending points into the running score (core/scoring.hpp), then runs the level-end
// test.
class score : public GameObject {
 public:
  void create() override { depth = -870; }
  void draw() override;
};

// The high score (bottom right) and the level's target (bottom left).
class hscore : public GameObject {
 public:
  void create() override { depth = -870; }
  void draw_end() override;
};

// The chain counter at the bottom left, where a room places one.
class xbonus : public GameObject {
 public:
  void create() override { depth = -870; }
  void draw() override;
};

// The score counter and the corner numbers with their labels lie wholly below this line: the
// row markers of the bonus count keep above it.
inline constexpr double hud_numbers_top = 780;

// The score counter and the high-score display of a play room, both at (240, 825).
void make_score_displays(rt::World& world);

}  // namespace brelvonda
