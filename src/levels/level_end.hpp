// How a level ends: the level-end test the score counter runs after its counting every step,
// and the failure when a piece reaches the bottom line. Each sets the level's phase (the
// record's phase) as it makes its panel.
#pragma once

#include "core/hooks.hpp"
#include "platform/world.hpp"

namespace brelvonda {

// Whether any level-end panel, at its place and size of this step, covers part of the box.
bool under_end_panel(const rt::World& world, double x1, double y1, double x2, double y2);
// The target reached: the level-completed panel with its bonus count, or at the last level the
// game-completed panel; nothing while any panel shows.
void level_end_test(rt::World& world);
// The points the running level still lacks, delivered to the score counter as popups deliver
// theirs: the level then ends as any other does (the browser test wins levels this way, as it
// cannot aim its shots). Nothing outside a level that is being played. The level's target, or 0
// when nothing was delivered.
double deliver_missing_points(rt::World& world);
// A piece on the bottom line: the flash, the level-failed panel; the bar and the launcher go.
void fail_level(rt::World& world);

}  // namespace brelvonda
