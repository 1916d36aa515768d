// The saved progress: "brelvonda.ini", section "data". Every access opens the file, reads or
// writes the keys of that moment and closes it.
#pragma once

#include "platform/world.hpp"

namespace brelvonda {

// Start-up: count this start ("vc") and read the levels, sound, high score, score and tutorial
// flag into the record.
void load_progress(rt::World& world);
void save_musica(rt::World& world);
void save_helped1(rt::World& world);
// Both level keys, the level's total as "score" and the best of it and the high score.
void save_levels(rt::World& world, double score, double hscore);
// The high score alone.
void save_hscore(rt::World& world, double hscore);

}  // namespace brelvonda
