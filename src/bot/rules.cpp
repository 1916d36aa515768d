#include "bot/rules.hpp"

#include <algorithm>

namespace bot {

int collect(Board& b, int from) {
  const int r = b.lowest(from);
  if (r < 0) return -1;
  Cell& cell = b.at(from, r);
  int shot = -1;
  if (cell.piece == Piece::ball) shot = cell.colour;
  if (cell.piece == Piece::vertical_bomb) shot = vertical_bomb_shot;
  if (shot >= 0) cell = Cell{};
  return shot;
}

bool laser_line(const Board& b, int& row, int& first, int& last) {
  int lc = -1, lr = -1, rc = -1;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      if (b.at(c, r).piece == Piece::laser_left && lc < 0) lc = c, lr = r;
      if (b.at(c, r).piece == Piece::laser_right && rc < 0) rc = c;
    }
  }
  if (lc < 0 || rc < 0) return false;
  row = lr;
  first = lc + 1;
  last = rc - 1;
  return true;
}

namespace {

bool is_ball(const Cell& c, int colour) {
  return c.piece == Piece::ball && c.colour == colour;
}

// Pieces with nothing above them fall, rows from the top down, so a hanging chain falls whole.
int sweep(Board& b) {
  int fallen = 0;
  for (int r = 1; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      if (!falls(b.at(c, r).piece) || b.at(c, r - 1).piece != Piece::empty) continue;
      b.at(c, r) = Cell{};
      ++fallen;
    }
  }
  return fallen;
}

bool on_bottom_line(const Board& b) {
  for (int c = 0; c < columns; ++c) {
    if (b.at(c, fail_row).piece != Piece::empty) return true;
  }
  return false;
}

void attach(ShotResult& res, int col, int row, int shot) {
  Board& b = res.after;
  res.ending = Ending::attached;
  res.column = col;
  res.row = row;
  b.at(col, row) = Cell{Piece::ball, shot};
  // The vertical run upward from the new ball; only its ten lowest go.
  int nv = 0;
  for (int r = row; r >= 0 && is_ball(b.at(col, r), shot); --r)
    ++nv;
  if (nv > 2) {
    for (int k = 0; k < std::min(nv, 10); ++k)
      b.at(col, row - k) = Cell{};
  }
  // The horizontal run: rightward from the new ball's cell (nothing, once the vertical run took
  // it), then leftward from the cell beside it; only the first ten found go.
  int found[columns];
  int nh = 0;
  for (int c = col; c < columns && is_ball(b.at(c, row), shot); ++c)
    found[nh++] = c;
  for (int c = col - 1; c >= 0 && is_ball(b.at(c, row), shot); --c)
    found[nh++] = c;
  if (nh > 2) {
    for (int k = 0; k < nh; ++k)
      b.at(found[k], row) = Cell{};
  }
  res.removed += (nv > 2 ? std::min(nv, 10) : 0) + (nh > 2 ? nh : 0);
  // The bottom line acts in the step after the match and before the sweep.
  res.fails = on_bottom_line(b);
  const int fallen = sweep(b);
  res.removed += fallen;
  res.chain_goes_on = nv > 2 || nh > 2 || fallen > 0;
  res.chain_resets = !res.chain_goes_on;
}

void used_up(ShotResult& res, int col, int row, Ending ending) {
  res.after.at(col, row) = Cell{};
  res.ending = ending;
  res.penalties += 1;
  res.column = col;
  res.row = row;
}

bool spared(Piece p) {
  return p == Piece::wormhole_in || p == Piece::wormhole_out || p == Piece::laser_left ||
         p == Piece::laser_right;
}

// The shot meets the piece at (col, row), or the top limit when row is -1.
void meet(ShotResult& res, int col, int row, int shot, int depth) {
  Board& b = res.after;
  if (row < 0) {
    if (b.at(col, 0).piece != Piece::empty) {
      res.ending = Ending::comes_back;
      return;
    }
    attach(res, col, 0, shot);
    return;
  }
  switch (b.at(col, row).piece) {
    case Piece::empty:
      return;
    case Piece::ball:
    case Piece::vertical_bomb:
      if (shot != vertical_bomb_shot) {
        attach(res, col, row + 1, shot);
        return;
      }
      for (int r = row; r >= 0; --r) {
        if (b.at(col, r).piece == Piece::empty || spared(b.at(col, r).piece)) continue;
        b.at(col, r) = Cell{};
        res.removed += 1;
      }
      res.ending = Ending::column_cleared;
      res.column = col;
      res.row = row;
      return;
    case Piece::rock:
    case Piece::laser_left:
    case Piece::laser_right:
      attach(res, col, row + 1, shot);
      return;
    case Piece::bomb:
      used_up(res, col, row, Ending::bomb);
      return;
    case Piece::shuffle:
      used_up(res, col, row, Ending::shuffle);
      return;
    case Piece::time:
      used_up(res, col, row, Ending::time);
      return;
    case Piece::hyper_speed:
      used_up(res, col, row, Ending::hyper_speed);
      return;
    case Piece::spring:
      res.ending = Ending::comes_back;
      return;
    case Piece::multi_lightning: {
      b.at(col, row) = Cell{};
      res.ending = Ending::lightning;
      res.column = col;
      res.row = row;
      for (Cell& c : b.cells) {
        if (c.piece == Piece::ball && c.colour == shot) {
          c = Cell{};
          res.removed += 1;
        }
      }
      const int fallen = sweep(b);
      res.removed += fallen;
      res.chain_goes_on = fallen > 0;
      res.chain_resets = !res.chain_goes_on;
      return;
    }
    case Piece::wormhole_in:
    case Piece::wormhole_out: {
      const Piece partner =
          b.at(col, row).piece == Piece::wormhole_in ? Piece::wormhole_out : Piece::wormhole_in;
      int pc = -1, pr = -1;
      for (int r = 0; r < rows && pc < 0; ++r) {
        for (int c = 0; c < columns && pc < 0; ++c) {
          if (b.at(c, r).piece == partner) pc = c, pr = r;
        }
      }
      // The shot goes on above the partner unless a piece there would take it in below itself,
      // into the partner's own cell: a ball, a rock or a laser base.
      const Piece exit = pr > 0 ? b.at(pc, pr - 1).piece : Piece::empty;
      const bool taken = exit == Piece::ball || exit == Piece::vertical_bomb ||
                         exit == Piece::rock || exit == Piece::laser_left ||
                         exit == Piece::laser_right;
      if (pc < 0 || pr == 0 || taken || depth > 3) {
        res.ending = Ending::comes_back;
        return;
      }
      int hit = -1;
      for (int r = pr - 1; r >= 0 && hit < 0; --r) {
        if (b.at(pc, r).piece != Piece::empty) hit = r;
      }
      meet(res, pc, hit, shot, depth + 1);
      return;
    }
  }
}

}  // namespace

ShotResult shoot(const Board& b, int shot, int to) {
  ShotResult res;
  res.after = b;
  res.column = to;
  const int r = b.lowest(to);
  res.reaches = r + 1;
  meet(res, to, r, shot, 0);
  return res;
}

}  // namespace bot
