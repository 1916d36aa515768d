/*
 * Turns the live instances of the game world into a plain grid that can be copied and compared
 * without touching the game. read_board rounds each instance's position to a cell and piece_of
 * names its kind; the Board queries then work on that snapshot alone. Rounding hides movement, so
 * settled goes back to the world's own positions to tell whether the rows are exact.
 */
#include "bot/board.hpp"

#include <cmath>

#include "field/agujero_de_gusano.hpp"
#include "field/bola.hpp"
#include "field/bomba.hpp"
#include "field/disparo.hpp"
#include "field/geometry.hpp"
#include "field/groups.hpp"
#include "field/hipervelocidad.hpp"
#include "field/mezclar.hpp"
#include "field/muelle.hpp"
#include "field/multirayo.hpp"
#include "field/rayo.hpp"
#include "field/roca.hpp"
#include "field/tiempo.hpp"

namespace bot {

int Board::lowest(int c) const {
  for (int r = rows - 1; r >= 0; --r) {
    if (at(c, r).piece != Piece::empty) return r;
  }
  return -1;
}

bool Board::collectable(int c) const {
  const int r = lowest(c);
  // Must come before the look-up below: row -1 would index outside the column.
  if (r < 0) return false;
  const Piece p = at(c, r).piece;
  return p == Piece::ball || p == Piece::vertical_bomb;
}

int Board::deepest() const {
  int d = -1;
  for (int c = 0; c < columns; ++c)
    d = std::max(d, lowest(c));
  return d;
}

bool falls(Piece p) {
  switch (p) {
    case Piece::ball:
    case Piece::vertical_bomb:
    case Piece::bomb:
    case Piece::shuffle:
    case Piece::hyper_speed:
    case Piece::time:
    case Piece::spring:
    case Piece::multi_lightning:
      return true;
    default:
      return false;
  }
}

std::string board_text(const Board& b) {
  // Indexed by the numeric value of Piece, so the order must follow the enum; the 'o' only holds
  // the ball's place, since balls print their colour (2 gives 'c').
  static const char letters[] = ".ovRBMHTSWwLDX";
  std::string out;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const Cell& cell = b.at(c, r);
      out += cell.piece == Piece::ball ? char('a' + cell.colour) : letters[int(cell.piece)];
    }
    out += '\n';
  }
  return out;
}

namespace {
Piece piece_of(const rt::Instance& i) {
  using namespace brelvonda;
  if (i.is<bola>())
    return static_cast<const bola&>(i).is_vertical_bomb() ? Piece::vertical_bomb : Piece::ball;
  if (i.is<roca>()) return Piece::rock;
  if (i.is<bomba>()) return Piece::bomb;
  if (i.is<mezclar>()) return Piece::shuffle;
  if (i.is<hipervelocidad>()) return Piece::hyper_speed;
  if (i.is<tiempo>()) return Piece::time;
  if (i.is<muelle>()) return Piece::spring;
  if (i.is<agujero_de_gusano1>()) return Piece::wormhole_in;
  if (i.is<agujero_de_gusano2>()) return Piece::wormhole_out;
  if (i.is<base_rayo_izquierda>()) return Piece::laser_left;
  if (i.is<base_rayo_derecha>()) return Piece::laser_right;
  if (i.is<multirayo>()) return Piece::multi_lightning;
  // An object of no listed kind leaves its cell empty, so a later instance there can still fill
  // it.
  return Piece::empty;
}
}  // namespace

Board read_board(const rt::World& world) {
  Board b;
  for (const rt::Instance* i : world.all(rt::kind_id<brelvonda::objetos>())) {
    const int c = int(std::lround((i->x - brelvonda::grid::half_cell) / brelvonda::grid::cell));
    const int r = int(std::lround((i->y - brelvonda::grid::top_row_y) / brelvonda::grid::cell));
    if (c < 0 || c >= columns || r < 0 || r >= rows) continue;
    Cell& cell = b.at(c, r);
    if (cell.piece != Piece::empty) continue;  // the first instance in a cell, as a look-up finds
    cell.piece = piece_of(*i);
    // Other pieces keep colour -1, so their frames cannot make two equal boards differ.
    if (cell.piece == Piece::ball) cell.colour = i->shown_frame();
  }
  return b;
}

bool settled(const rt::World& world) {
  for (const rt::Instance* i : world.all(rt::kind_id<brelvonda::objetos>())) {
    const double r = (i->y - brelvonda::grid::top_row_y) / brelvonda::grid::cell;
    // Row 3.005 passes and 3.02 does not; a piece a whole row above the field fails the first
    // test.
    if (r < -0.01 || std::fabs(r - std::round(r)) > 0.01) return false;
  }
  return true;
}

int held_shot(const rt::World& world) {
  const brelvonda::disparo* s = world.first<brelvonda::disparo>();
  // A shot already in flight no longer counts as held.
  if (!s || s->flying()) return -1;
  return int(std::lround(s->image_index));
}

}  // namespace bot
