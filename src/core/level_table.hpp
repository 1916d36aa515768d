// The fifty levels: colour range and score target of each.
#pragma once

#include "platform/world.hpp"

namespace brelvonda {

struct LevelRow {
  int mi, ma;
  double target;
};

inline constexpr int level_count = 50;

// The row of level n (1 to 50), or nullptr.
const LevelRow* level_row(double n);
// The levels at which the level-select panel introduces a new piece.
bool is_introduction_level(double n);
// Load the row of level n into mi, ma and puntos_sig_nivel; nothing happens outside 1 to 50.
void load_level_row(rt::World& world, double n);

}  // namespace brelvonda
