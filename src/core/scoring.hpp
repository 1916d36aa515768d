// How a run is scored, every rule in one place. A removed piece sends a points popup and a shot
// used up on a penalty piece a penalty popup, each worth its base times (chain counter + 1) with
// the counter read when the popup is made; a popup that reaches the score counter adds its amount
// to the pending points, which the counter rolls into the running score a little every step. At
// the target the bonus panel lowers the chain counter by one and counts a row bonus for every
// empty row from the bottom up.
//
// The kinds call these from the events they always ran in (the counter counts in its draw, after
// the step's collisions and before the level-end test), so the order of a step is unchanged.
#pragma once

#include "core/state.hpp"

namespace brelvonda::scoring {

// A piece removed by a run, the unsupported sweep, the multi-lightning or the vertical bomb.
inline constexpr double points_a_piece = 1000;
// A shot used up on a bomb, a shuffle, a time or a hyper-speed piece, or burnt by the laser.
inline constexpr double penalty = -2000;
// An empty row counted by the bonus panel.
inline constexpr double row_bonus = 1000;
// The pending points counted into the running score in one step while the level is played.
inline constexpr double roll_in_rate = 250;
// How much the bonus panel's number counts up a draw.
inline constexpr double bonus_count_rate = 500;
// How much the bonus panel lowers the chain counter when the level is completed.
inline constexpr double level_end_multiplier_step = 1;

// A base worth at the chain counter as it stands: base x (chain counter + 1).
inline double chained(const Globals& g, double base) {
  return base * (g.multiplier + 1);
}
inline double piece_points(const Globals& g) {
  return chained(g, points_a_piece);
}
inline double penalty_points(const Globals& g) {
  return chained(g, penalty);
}
inline double row_bonus_points(const Globals& g) {
  return chained(g, row_bonus);
}

// A popup reached the counter: its amount waits to be counted in.
inline void deliver(Globals& g, double amount) {
  g.nuevos_puntos += amount;
}

// One step of the counter: pending points go into the running score at the roll-in rate, or all
// at once when the level is completed; the score never goes below 0. Whether any were counted.
bool roll_in(Globals& g, bool level_completed);

// The running score with the points still on their way: what is saved when a level ends.
inline double with_pending(const Globals& g) {
  return g.score + g.nuevos_puntos;
}

// The level's target is reached by the running score alone.
inline bool target_reached(const Globals& g) {
  return g.puntos_sig_nivel && g.score >= *g.puntos_sig_nivel;
}

// The high score follows the running score.
inline void keep_high_score(Globals& g) {
  if (g.hscore < g.score) g.hscore = g.score;
}

// The chain counter: a shot that removed anything raises it, one that removed nothing resets it;
// a raise above 1 is shown.
inline void chain_goes_on(Globals& g) {
  g.multiplier += 1;
}
inline void chain_breaks(Globals& g) {
  g.multiplier = 0;
}
inline bool chain_shown(const Globals& g) {
  return g.multiplier > 1;
}
inline void lower_chain_at_level_end(Globals& g) {
  g.multiplier -= level_end_multiplier_step;
}
// What a bonus row will be worth once the bonus panel has lowered the chain counter.
inline double row_bonus_points_once_lowered(const Globals& g) {
  return row_bonus * (g.multiplier - level_end_multiplier_step + 1);
}

// One draw of the bonus panel's number: up to the count rate moves from not yet shown to shown.
inline void count_bonus(double& not_shown, double& shown) {
  if (not_shown <= 0) return;
  const double step = not_shown < bonus_count_rate ? not_shown : bonus_count_rate;
  not_shown -= step;
  shown += step;
}

}  // namespace brelvonda::scoring
