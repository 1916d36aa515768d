// The saved progress: "brelvonda.ini", section "data". Every access opens the file, reads or
// writes the keys of that moment and closes it.
#pragma once

#include <string>

#include "core/state.hpp"
#include "platform/world.hpp"

namespace brelvonda {

// Start-up: count this start ("vc") and read the levels, sound, high score, score and tutorial
// flag, and the player's settings, into the record.
void load_progress(rt::World& world);
void save_musica(rt::World& world);
void save_helped1(rt::World& world);
// The player's settings: "music_volume", "effects_volume" and "reduced_flashes".
void save_settings(rt::World& world);
// Both level keys, the level's total as "score" and the best of it and the high score.
void save_levels(rt::World& world, double score, double hscore);
// The key of the current mode's best of level n: "best_arcade_7", "best_relax_7".
std::string best_key(const Globals& g, int n);
// Keep a total as the current mode's best of level n when it beats the best kept: true when it
// did, and the key is then saved.
bool keep_best(rt::World& world, double level, double total);
// The high score alone.
void save_hscore(rt::World& world, double hscore);

}  // namespace brelvonda
