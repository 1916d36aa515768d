// The bot's picture of the field: what stands in each cell, read from the game's instances.
#pragma once

#include <array>
#include <string>

#include "field/geometry.hpp"
#include "platform/world.hpp"

namespace bot {

enum class Piece : unsigned char {
  empty,
  ball,
  vertical_bomb,
  rock,
  bomb,
  shuffle,
  hyper_speed,
  time,
  spring,
  wormhole_in,   // the first end of a wormhole
  wormhole_out,  // its partner
  laser_left,
  laser_right,
  multi_lightning,
};

struct Cell {
  Piece piece = Piece::empty;
  int colour = -1;  // a ball's shown frame
  bool operator==(const Cell&) const = default;
};

inline constexpr int columns = brelvonda::grid::columns;
// Rows 0 to 13: a piece in row 13 touches the bottom line and fails the level.
inline constexpr int rows = 14;
inline constexpr int fail_row = 13;

struct Board {
  std::array<Cell, columns * rows> cells{};
  Cell& at(int c, int r) { return cells[std::size_t(r) * columns + std::size_t(c)]; }
  const Cell& at(int c, int r) const { return cells[std::size_t(r) * columns + std::size_t(c)]; }
  bool operator==(const Board&) const = default;

  // The row of the lowest piece of column c, or -1 for an empty column.
  int lowest(int c) const;
  // The lowest piece of column c is a ball (a vertical bomb too): the column can be collected.
  bool collectable(int c) const;
  // The deepest row any piece reaches, or -1.
  int deepest() const;
};

// Pieces that fall with nothing above them; the others hold what hangs below them.
bool falls(Piece p);
// One letter a cell, as in the room files, with a ball's colour as a letter from 'a'.
std::string board_text(const Board& b);

// Reading the game's field. A piece between rows (a push under way) counts in the nearest row;
// settled() says whether every piece stands on its row.
Board read_board(const rt::World& world);
bool settled(const rt::World& world);
// The frame of the shot the launcher holds, or -1 when it holds none.
int held_shot(const rt::World& world);

}  // namespace bot
