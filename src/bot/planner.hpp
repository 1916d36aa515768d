// Choosing a move. The good player looks two shots ahead and values chains and a safe field; the
// casual player picks at random, most of the time among the moves that clear something; the
// greedy player takes what removes most at once.
#pragma once

#include <vector>

#include "bot/board.hpp"
#include "bot/rules.hpp"
#include "platform/random.hpp"

namespace bot {

struct Move {
  int from = -1;  // the column collected from; -1 when the shot is already held
  int to = -1;
  double value = 0;
};

// The good player's choice in the collect turn (from and to) and in the shoot turn (`held` is
// the piece in the launcher). blocked[c]: column c must not be shot up now (the laser beam).
// Returns a move with from = -1 and to = -1 when nothing can be done.
Move best_collect(const Board& b, int multiplier);
Move best_shot(const Board& b, int held, int multiplier, const bool blocked[columns]);

// The casual player's move in the collect turn; it shoots where it planned.
Move casual_move(const Board& b, rt::Random& random, double clear_chance);

// The greedy player's moves: whatever removes most pieces right now, ties drawn at random, no
// thought of the shot after. A move that leaves a piece on the bottom line is taken only when
// every move does. In the shoot turn, the shot for the held piece.
Move greedy_move(const Board& b, rt::Random& random);
Move greedy_shot(const Board& b, int held, rt::Random& random);

// The points of one shot, in thousands, and the chain counter after it.
double shot_points(const ShotResult& r, int multiplier);
int chain_after(const ShotResult& r, int multiplier);

}  // namespace bot
