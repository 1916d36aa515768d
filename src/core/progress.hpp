// The saved progress: "brelvonda.ini", section "data". Start-up reads the file in one access;
// every later save is made on what the file holds when it runs, so that what another copy of
// the game saved in the meantime is kept: a mode's level and every best never go down there.
#pragma once

#include <optional>
#include <string>

#include "core/state.hpp"
#include "platform/world.hpp"

namespace brelvonda {

// The highest level and the highest score the game takes from the file: a file edited by hand
// cannot take the level-select panel past its last level, nor a number past the HUD's corner.
constexpr double last_level = 50;
constexpr double highest_score = 9999999;

// Start-up: count this start ("vc") and read the levels, sound, high score, score and tutorial
// flag, and the player's settings, into the record.
void load_progress(rt::World& world);
void save_musica(rt::World& world);
void save_helped1(rt::World& world);
// The player's settings: "music_volume", "effects_volume" and "reduced_flashes".
void save_settings(rt::World& world);
// The save of a level end, in one access: the level's best when the win beat it, both level keys,
// the level's total as "score" and the high score. When the game has just been completed, the
// level of the mode played is stored as it is (back to 1); otherwise neither level goes down in
// the file.
void save_levels(rt::World& world, double score, double hscore, bool game_completed = false,
                 std::optional<rt::IniWrite> best = std::nullopt);
// The key of the current mode's best of level n: "best_arcade_7", "best_relax_7", and of its
// best won with an assist: "assisted_best_arcade_7".
std::string best_key(const Globals& g, int n, bool with_assist = false);
// Keep a total as the current mode's best of level n in memory when it beats the best kept (the
// assisted best when the level had an assist, Globals::assisted): the write that saves it, or
// none.
std::optional<rt::IniWrite> take_best(rt::World& world, double level, double total);
// The same, saved at once: true when the total beat the best.
bool keep_best(rt::World& world, double level, double total);
// The high score alone.
void save_hscore(rt::World& world, double hscore);

// Whether a key of the file never goes down when a copy of the game saves it: the levels, the
// high score and the bests of each level.
bool never_lowered(const std::string& key);
// Take from a text of the file (another copy's save) whatever progress is higher than the
// record's: the levels and the high score.
void take_higher_progress(rt::World& world, const std::string& text);

}  // namespace brelvonda
