// How a level ends: the level-end test the score counter runs after its counting every step,
// the failure when a piece reaches the bottom line, and the query every kind asks of how the
// level stands.
#pragma once

#include "core/hooks.hpp"
#include "platform/world.hpp"

namespace brelvonda {

// The panels that show: completed, failed, game completed.
LevelOver level_over(const rt::World& world);
// The target reached: the level-completed panel with its bonus count, or at the last level the
// game-completed panel; nothing while any panel shows.
void level_end_test(rt::World& world);
// A piece on the bottom line: the flash, the level-failed panel; the bar and the launcher go.
void fail_level(rt::World& world);

}  // namespace brelvonda
