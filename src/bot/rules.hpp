// The bot's rules of a shot: what collecting from one column and shooting up another does to the
// field, as far as it can be known in advance (a shuffle's new colours cannot).
#pragma once

#include "bot/board.hpp"

namespace bot {

// The piece held in the launcher: a ball's colour, or 19 for a collected vertical bomb.
inline constexpr int vertical_bomb_shot = 19;

enum class Ending {
  attached,        // a new ball, then the match and the sweep
  column_cleared,  // a vertical bomb took the column
  bomb,            // the shot is used up on a penalty piece
  shuffle,
  time,
  hyper_speed,
  lightning,   // a multi-lightning strike
  comes_back,  // a spring, or a wormhole with no way through: the shot falls back
};

struct ShotResult {
  Board after;
  Ending ending = Ending::attached;
  int removed = 0;             // pieces removed for points
  int penalties = 0;           // penalty popups
  bool chain_goes_on = false;  // the chain counter rises
  bool chain_resets = false;   // the chain counter goes back to 0
  bool fails = false;          // a piece is left on the bottom line
  int column = -1;             // where the shot ended (after a wormhole, the partner's column)
  int row = -1;                // the row it reached
  // The highest row the shot reaches in the column it was fired up (0 when it rises to the
  // top): a laser beam on that row or below it can catch the shot on its way.
  int reaches = 0;
};

// Take the lowest ball of column `from`; -1 when it cannot be collected.
int collect(Board& b, int from);
// Shoot `shot` up column `to`.
ShotResult shoot(const Board& b, int shot, int to);
// Where the laser bases stand: their row, and the columns strictly between them; false without
// a pair.
bool laser_line(const Board& b, int& row, int& first, int& last);

}  // namespace bot
