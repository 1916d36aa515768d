#include "bot/player_bot.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "bot/board.hpp"
#include "bot/planner.hpp"
#include "bot/rules.hpp"
#include "core/state.hpp"
#include "field/bola_cayendo.hpp"
#include "field/chequea_colisiones.hpp"
#include "field/disparo.hpp"
#include "field/geometry.hpp"
#include "field/groups.hpp"
#include "field/multirayo.hpp"
#include "field/player.hpp"
#include "field/rayo.hpp"
#include "levels/init.hpp"
#include "levels/level_end.hpp"

namespace bot {

namespace {

using namespace brelvonda;

constexpr double tap_y = 300;

// Any panel ends the bot's play.
bool level_ended(const rt::World& w) {
  return globals(w).phase != LevelPhase::playing;
}

bool shot_flying(const rt::World& w) {
  for (const disparo* s : w.all<disparo>()) {
    if (s->flying()) return true;
  }
  return false;
}

// The game takes a tap and the field is at rest: no piece on its way, no match, sweep or
// re-colouring pending, no push under way.
bool ready(const rt::World& w) {
  if (globals(const_cast<rt::World&>(w)).pulsado) return false;
  if (w.exists<bola_cayendo>() || shot_flying(w)) return false;
  if (const chequea_colisiones* c = w.first<chequea_colisiones>()) {
    for (int n = 0; n < 4; ++n) {
      if (c->alarm(n) >= 0) return false;
    }
  }
  if (const init* controller = w.first<init>()) {
    if (controller->alarm(1) >= 0) return false;
  }
  return settled(w);
}

// Whether a shot fired by a tap in this step would meet the laser beam while it is strong. The
// left base makes a beam every 105 steps; a beam is strong for its first 19 draws.
bool beam_in_the_way(const rt::World& w, double to_x, int laser_row) {
  const base_rayo_izquierda* left = w.first<base_rayo_izquierda>();
  const player* p = w.first<player>();
  if (!left || !p) return false;
  const double beam_y = grid::top_row_y + grid::cell * laser_row;
  const long long now = w.now() + 1;
  const double launch = now + 1 + std::fabs(to_x - p->x) / 30 + 2;
  const double arrive = launch + (grid::launcher_y - beam_y - grid::half_cell) / 36;
  const double leave = launch + (grid::launcher_y - beam_y + grid::half_cell) / 36;
  constexpr double margin = 3;
  const auto overlaps = [&](double from, double until) {
    return arrive - margin <= until && leave + margin >= from;
  };
  for (const rayo* r : w.all<rayo>()) {
    const double strong = std::floor((r->alfa - 0.34) * 30);
    if (strong >= 0 && overlaps(now, now + strong)) return true;
  }
  const int next = left->alarm(0);
  if (next < 0) return false;
  for (double b = now + next - 1; b < leave + 2 * margin; b += 105) {
    if (overlaps(b, b + 19)) return true;
  }
  return false;
}

class Player {
 public:
  Player(rt::World& w, const BotOptions& o, std::ostream* log)
      : w_(w), o_(o), log_(log), random_(o.seed * 2654435761u + 12345) {}

  BotResult run() {
    while (!w_.ended() && w_.now() < o_.max_steps) {
      if (level_ended(w_)) break;
      watch();
      rt::InputFrame input;
      if (const int column = decide(); column >= 0) {
        const double x = grid::column_x(column);
        input.pressed.push_back({x, tap_y});
        input.held.push_back({x, tap_y});
        script_ << w_.now() + 1 << " press " << x << " " << tap_y << "\n";
        last_tap_ = w_.now() + 1;
        gap_ = next_gap();
      }
      w_.step(input);
    }
    finish();
    return r_;
  }

 private:
  Globals& g() { return globals(w_); }

  // What the bot keeps an eye on every step: pushes, stretches with nothing to do, the turn
  // stuck.
  void watch() {
    if (!settled(w_)) {
      push_seen_ = true;
      last_push_ = w_.now();
    }
    const auto strikes = w_.all<multirayo>();
    const bool lightning =
        std::any_of(strikes.begin(), strikes.end(), [](const multirayo* m) { return m->drawing; });
    const bool idle = !w_.exists<bola_cayendo>() && !w_.exists<disparo>() && !lightning;
    const bool collect_turn = g().turn_is(Turn::collect);
    if (!g().pulsado && collect_turn && idle && settled(w_)) {
      const Board b = read_board(w_);
      bool any = false;
      for (int c = 0; c < columns; ++c)
        any = any || b.collectable(c);
      without_move_ = any ? 0 : without_move_ + 1;
    } else if (!collect_turn || w_.exists<disparo>()) {
      without_move_ = 0;
    }
    r_.longest_without_move = std::max(r_.longest_without_move, without_move_);
    const bool locked = g().pulsado && !w_.exists<bola_cayendo>() && !shot_flying(w_);
    stuck_ = locked && !lightning && !player_moving() ? stuck_ + 1 : 0;
    r_.longest_stuck = std::max(r_.longest_stuck, stuck_);
    if (ready(w_)) {
      ++ready_for_;
      check();
    } else {
      ready_for_ = 0;
    }
  }

  bool player_moving() const {
    const player* p = w_.first<player>();
    return p && (p->tweening(rt::TweenKind::move) || p->alarm(0) >= 0 || p->alarm(1) >= 0 ||
                 p->alarm(2) >= 0);
  }

  // Steps from one tap to the next.
  long long next_gap() {
    switch (o_.strength) {
      case Strength::good:
        return 15;
      case Strength::casual:
        return random_.integer(40, 80);
      case Strength::greedy:
        return random_.integer(30, 48);
      case Strength::hurried:
        return random_.integer(18, 24);
    }
    return 15;
  }

  // Steps the field must have stood at rest before the player sees it.
  long long reaction() const {
    switch (o_.strength) {
      case Strength::good:
      case Strength::hurried:
        return 4;
      case Strength::casual:
        return 10;
      case Strength::greedy:
        return 8;
    }
    return 4;
  }

  bool greedy() const {
    return o_.strength == Strength::greedy || o_.strength == Strength::hurried;
  }

  // Where the tap meant for a column lands: a hurried thumb lands on the next column once in
  // ten taps.
  int thumb(int column) {
    if (o_.strength != Strength::hurried || random_.integer(0, 9) != 0) return column;
    if (column == 0) return 1;
    if (column == columns - 1) return columns - 2;
    return column + random_.choose({-1, 1});
  }

  Move collect_move(const Board& b, int multiplier) {
    switch (o_.strength) {
      case Strength::good:
        return best_collect(b, multiplier);
      case Strength::casual:
        return casual_move(b, random_, 0.8);
      case Strength::greedy:
      case Strength::hurried:
        return greedy_move(b, random_);
    }
    return Move{};
  }

  // The column to tap in this step, or -1.
  int decide() {
    if (!ready(w_)) return -1;
    const long long now = w_.now() + 1;
    const bool good = o_.strength == Strength::good;
    if (now - last_tap_ < gap_ || ready_for_ < reaction()) return -1;
    const Board b = read_board(w_);
    const int held = held_shot(w_);
    const int m = int(g().multiplier);
    if (g().turn_is(Turn::collect) && held < 0) {
      const Move mv = collect_move(b, m);
      if (mv.from < 0) return -1;
      planned_to_ = mv.to;
      return thumb(mv.from);
    }
    if (!g().turn_is(Turn::shoot) || held < 0) return -1;
    int to = planned_to_ < 0 ? random_.integer(0, columns - 1) : planned_to_;
    if (greedy()) {
      // Chosen again for the piece in hand: a slipped tap may have collected another.
      const Move shot = greedy_shot(b, held, random_);
      if (shot.to < 0) return -1;
      to = thumb(shot.to);
    } else if (good) {
      bool blocked[columns] = {};
      const bool none[columns] = {};
      for (int c = 0; c < columns; ++c)
        blocked[c] = crosses_beam(b, held, c);
      const Move open = best_shot(b, held, m, blocked);
      const Move any = best_shot(b, held, m, none);
      // Wait for the beam to fade when the best shot is behind it and worth the wait.
      if (blocked[any.to] && (open.to < 0 || any.value > open.value + 1)) return -1;
      to = open.to;
      if (to < 0) return -1;
    }
    expect(b, held, to, crosses_beam(b, held, to));
    ++r_.shots;
    planned_to_ = -1;
    return to;
  }

  // Whether the shot may meet the laser beam on its way.
  bool crosses_beam(const Board& b, int held, int to) const {
    int row = 0, first = 0, last = -1;
    if (!laser_line(b, row, first, last) || to < first || to > last) return false;
    return shoot(b, held, to).reaches <= row && beam_in_the_way(w_, grid::column_x(to), row);
  }

  // The rules' forecast of this shot, compared with the field once it has come to rest. What
  // cannot be known in advance is not compared: a shuffle's colours, the rows a push brings, a
  // shot timed against the beam, and the colour a vertical bomb's look shows.
  void expect(const Board& b, int held, int to, bool beam) {
    const ShotResult r = shoot(b, held, to);
    // A vertical bomb's look runs through the colours, and it takes part in runs and strikes in
    // the colour it shows.
    bool flickering = false;
    for (int row = 0; row < rows; ++row) {
      for (int c = 0; c < columns; ++c) {
        const bool near = r.ending == Ending::lightning || row == r.row || c == r.column;
        flickering = flickering || (near && b.at(c, row).piece == Piece::vertical_bomb);
      }
    }
    pending_ =
        r.ending != Ending::shuffle && r.ending != Ending::hyper_speed && !beam && !flickering;
    before_ = b;
    predicted_ = r.after;
    push_seen_ = false;
    shot_desc_ = "shot " + std::to_string(held) + " up column " + std::to_string(to);
  }

  void check() {
    if (!pending_) return;
    pending_ = false;
    if (push_seen_) return;
    const Board seen = read_board(w_);
    ++r_.checked;
    if (seen == predicted_) return;
    ++r_.mismatches;
    if (log_ && r_.mismatches <= 3) {
      *log_ << "rules mismatch at step " << w_.now() << ", " << shot_desc_ << "\nbefore:\n"
            << board_text(before_) << "predicted:\n"
            << board_text(predicted_) << "seen:\n"
            << board_text(seen);
    }
  }

  void finish() {
    r_.steps = w_.now();
    r_.score = g().score;
    r_.script = script_.str();
    const LevelPhase phase = g().phase;
    if (level_won(phase)) {
      r_.won = true;
      r_.ended = "target";
      return;
    }
    if (!level_failed(phase)) {
      r_.ended = "time";
      return;
    }
    // The deepest piece is the one on the bottom line.
    const rt::Instance* lowest = nullptr;
    for (const rt::Instance* i : w_.all(rt::kind_id<objetos>())) {
      if (!lowest || i->y > lowest->y) lowest = i;
    }
    // A push ends with the pieces on their new rows: the bottom line meets them then.
    r_.ended = std::string(w_.now() - last_push_ <= 3 ? "push:" : "shot:") +
               (lowest ? lowest->kind_name() : std::string("none"));
  }

  rt::World& w_;
  BotOptions o_;
  std::ostream* log_;
  rt::Random random_;
  BotResult r_;
  std::ostringstream script_;
  long long last_tap_ = -1000, gap_ = 0, ready_for_ = 0;
  long long without_move_ = 0, stuck_ = 0, last_push_ = -1000;
  int planned_to_ = -1;
  bool pending_ = false, push_seen_ = false;
  Board before_, predicted_;
  std::string shot_desc_;
};

}  // namespace

bool strength_named(const std::string& name, Strength& out) {
  const std::pair<const char*, Strength> names[] = {{"good", Strength::good},
                                                    {"casual", Strength::casual},
                                                    {"greedy", Strength::greedy},
                                                    {"hurried", Strength::hurried}};
  for (const auto& [n, s] : names) {
    if (name == n) {
      out = s;
      return true;
    }
  }
  return false;
}

BotResult play_level(rt::World& world, const BotOptions& options, std::ostream* log) {
  return Player(world, options, log).run();
}

std::string result_line(const BotResult& r) {
  std::ostringstream s;
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.1f", double(r.steps) / 60);
  s << (r.won ? "win" : "lose") << " steps=" << r.steps << " time=" << seconds
    << "s score=" << r.score << " ended=" << r.ended << " shots=" << r.shots
    << " checked=" << r.checked << " mismatches=" << r.mismatches
    << " no_move=" << r.longest_without_move << " stuck=" << r.longest_stuck;
  return s.str();
}

}  // namespace bot
