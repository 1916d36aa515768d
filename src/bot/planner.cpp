#include "bot/planner.hpp"

#include <algorithm>

#include "core/scoring.hpp"

namespace bot {

// A penalty costs what two pieces bring.
constexpr double penalty_in_pieces =
    brelvonda::scoring::penalty / brelvonda::scoring::points_a_piece;

double shot_points(const ShotResult& r, int multiplier) {
  return (r.removed + penalty_in_pieces * r.penalties) * (multiplier + 1);
}

int chain_after(const ShotResult& r, int multiplier) {
  if (r.chain_goes_on) return multiplier + 1;
  return r.chain_resets ? 0 : multiplier;
}

namespace {

constexpr double discount = 0.85;

// What a field is worth beyond the points already made: room below it, runs waiting for one
// more ball of a colour that can be collected, columns left to collect from.
double field_value(const Board& b, int multiplier) {
  double v = 0;
  int collectable = 0;
  bool in_hand[20] = {};
  int low[columns];
  for (int c = 0; c < columns; ++c) {
    low[c] = b.lowest(c);
    if (!b.collectable(c)) continue;
    ++collectable;
    const Cell& foot = b.at(c, low[c]);
    if (foot.piece == Piece::ball && foot.colour >= 0 && foot.colour < 20) {
      in_hand[foot.colour] = true;
    }
  }
  const auto ball = [&](int c, int r, int colour) {
    return c >= 0 && c < columns && r >= 0 && r < rows && b.at(c, r).piece == Piece::ball &&
           b.at(c, r).colour == colour;
  };
  for (int c = 0; c < columns; ++c) {
    if (low[c] < 0) continue;
    // Deep columns come near the bottom line; every push brings them a row nearer.
    if (low[c] >= 7) v -= 0.6 * (low[c] - 6) * (low[c] - 6);
    if (low[c] >= 10) v -= 8.0 * (low[c] - 9) * (low[c] - 9);
    const Cell& foot = b.at(c, low[c]);
    if (foot.piece != Piece::ball) continue;
    const double ready = in_hand[foot.colour] ? 1.0 : 0.3;
    // A pair at the foot of a column: one more ball of its colour makes a run.
    if (ball(c, low[c] - 1, foot.colour)) v += ready;
    // Two of a colour beside the cell where a shot up this column lands make a run too.
    const int land = low[c] + 1;
    // A column down to the bottom line takes no shot.
    if (land >= rows) continue;
    for (int colour :
         {b.at(std::max(c - 1, 0), land).colour, b.at(std::min(c + 1, 9), land).colour}) {
      if (colour < 0 || colour >= 20) continue;
      const int n = ball(c - 2, land, colour) + ball(c - 1, land, colour) +
                    ball(c + 1, land, colour) + ball(c + 2, land, colour);
      if (n >= 2 && (ball(c - 1, land, colour) || ball(c + 1, land, colour))) {
        v += in_hand[colour] ? 0.5 : 0.15;
      }
    }
  }
  for (const Cell& c : b.cells)
    v -= c.piece == Piece::empty ? 0 : 0.05;
  if (collectable == 0) v -= 15;
  return v + 0.3 * collectable + 0.4 * multiplier;
}

// What a shot's ending costs or brings beyond its points.
double ending_value(const ShotResult& r) {
  if (r.fails) return -1000;
  switch (r.ending) {
    case Ending::time:
      return 6;
    case Ending::hyper_speed:
      return -12;
    case Ending::shuffle:
      return -4;
    case Ending::comes_back:
      // Nothing changes but the clock: the next push comes nearer.
      return -20;
    default:
      return 0;
  }
}

double shot_value(const ShotResult& r, int multiplier) {
  return shot_points(r, multiplier) + ending_value(r);
}

// Every collect-and-shoot on this field, columns from left to right: the column collected, the
// column shot up, and what the shot does.
template <class Visit>
void for_each_move(const Board& b, Visit&& visit) {
  for (int from = 0; from < columns; ++from) {
    Board taken = b;
    const int shot = collect(taken, from);
    if (shot < 0) continue;
    for (int to = 0; to < columns; ++to)
      visit(from, to, shoot(taken, shot, to));
  }
}

// The best one further collect-and-shoot on this field, valued with its field.
double best_next(const Board& b, int multiplier) {
  double best = field_value(b, multiplier);
  for_each_move(b, [&](int, int, const ShotResult& r) {
    const int m = chain_after(r, multiplier);
    best = std::max(best, shot_value(r, multiplier) + field_value(r.after, m));
  });
  return best;
}

double shot_then_next(const Board& b, int held, int to, int multiplier) {
  const ShotResult r = shoot(b, held, to);
  if (r.fails) return -1000;
  return shot_value(r, multiplier) + discount * best_next(r.after, chain_after(r, multiplier));
}

}  // namespace

Move best_shot(const Board& b, int held, int multiplier, const bool blocked[columns]) {
  Move best;
  best.value = -1e9;
  for (int to = 0; to < columns; ++to) {
    if (blocked[to]) continue;
    const double v = shot_then_next(b, held, to, multiplier);
    if (v > best.value) best = Move{-1, to, v};
  }
  return best;
}

Move best_collect(const Board& b, int multiplier) {
  Move best;
  best.value = -1e9;
  const bool none[columns] = {};
  for (int from = 0; from < columns; ++from) {
    Board taken = b;
    const int shot = collect(taken, from);
    if (shot < 0) continue;
    const Move m = best_shot(taken, shot, multiplier, none);
    if (m.to >= 0 && m.value > best.value) best = Move{from, m.to, m.value};
  }
  return best;
}

namespace {
// Any column to collect from, when every move would end the level.
int from_any(const Board& b) {
  for (int c = 0; c < columns; ++c) {
    if (b.collectable(c)) return c;
  }
  return -1;
}
}  // namespace

Move casual_move(const Board& b, rt::Random& random, double clear_chance) {
  std::vector<Move> all, clearing;
  for_each_move(b, [&](int from, int to, const ShotResult& r) {
    // Even a casual player sees the red line: a shot that ends the level is not a move.
    if (r.fails) return;
    all.push_back(Move{from, to, 0});
    if (r.removed > 0) clearing.push_back(all.back());
  });
  if (all.empty()) return Move{from_any(b), 0, 0};
  const bool clear = !clearing.empty() && random.real(0, 1) < clear_chance;
  const std::vector<Move>& pick = clear ? clearing : all;
  return pick[std::size_t(random.integer(0, int(pick.size()) - 1))];
}

namespace {
// Keeps the moves that remove most, drawing one of them at the end.
class MostRemoved {
 public:
  void offer(const Move& m, const ShotResult& r) {
    // A move that ends the level counts below every other.
    const int value = r.fails ? -1 : r.removed;
    if (value > best_) {
      best_ = value;
      moves_.clear();
    }
    if (value == best_) moves_.push_back(m);
  }
  Move pick(rt::Random& random) const {
    if (moves_.empty()) return Move{};
    return moves_[std::size_t(random.integer(0, int(moves_.size()) - 1))];
  }

 private:
  int best_ = -2;
  std::vector<Move> moves_;
};
}  // namespace

Move greedy_move(const Board& b, rt::Random& random) {
  MostRemoved most;
  for_each_move(b, [&](int from, int to, const ShotResult& r) {
    most.offer(Move{from, to, 0}, r);
  });
  return most.pick(random);
}

Move greedy_shot(const Board& b, int held, rt::Random& random) {
  MostRemoved most;
  for (int to = 0; to < columns; ++to)
    most.offer(Move{-1, to, 0}, shoot(b, held, to));
  return most.pick(random);
}

}  // namespace bot
