/*
 * Tests a world after a step and returns the first broken rule as text, or an empty string when it
 * passes. after_step counts instances in any room, then, only where a player exists, tests cells,
 * grid, screen bounds, shots, turn and input lock, in that order. All but the lock test judge the
 * present step alone. The lock test carries room_ and locked_since_ between calls, so one
 * Invariants object must follow one world step by step.
 */
#include "check/invariants.hpp"

#include <cmath>
#include <vector>

#include "core/number_text.hpp"
#include "core/state.hpp"
#include "field/bola_cayendo.hpp"
#include "field/disparo.hpp"
#include "field/geometry.hpp"
#include "field/groups.hpp"
#include "field/player.hpp"

namespace brelvonda::check {

namespace {
bool on_line(double v, double first) {
  const double k = (v - first) / grid::cell;
  // The distance to the nearest line, scaled back from cells to world units before the tolerance
  // applies. A value 2.5 cells past `first` gives k = 2.5, rounds to 3 and is half a cell off.
  // Negative k passes too, so lines before `first` count.
  return std::fabs(k - std::round(k)) * grid::cell < 1e-6;
}

bool moving(const rt::Instance& i) {
  return i.tweening(rt::TweenKind::move);
}

std::string where(const rt::World& w, const rt::Instance& i) {
  return w.kind_name(i.kind()) + " " + decimal(static_cast<double>(i.id())) + " at (" +
         decimal(i.x) + ", " + decimal(i.y) + ")";
}

std::vector<rt::Instance*> pieces(const rt::World& w) {
  return w.all(rt::kind_id<objetos>());
}

bool push_moving(const std::vector<rt::Instance*>& all) {
  for (const rt::Instance* p : all) {
    if (moving(*p)) return true;
  }
  return false;
}

// Whether anything of the turn is still under way: a move, a collect, a flight, a fall, a strike.
bool turn_under_way(const rt::World& w) {
  if (w.exists<bola_cayendo>()) return true;
  for (const disparo* s : w.all<disparo>()) {
    if (s->flying() || moving(*s)) return true;
  }
  for (const player* p : w.all<player>()) {
    if (moving(*p) || p->alarm(0) >= 0 || p->alarm(1) >= 0 || p->alarm(2) >= 0) return true;
  }
  return false;
}
}  // namespace

std::string shared_cell(const rt::World& w) {
  const std::vector<rt::Instance*> all = pieces(w);
  // One moving piece silences the test for the whole field, since pieces partway through a push
  // may overlap resting ones.
  if (push_moving(all)) return "";
  for (std::size_t i = 0; i < all.size(); ++i) {
    for (std::size_t j = i + 1; j < all.size(); ++j) {
      // Both axes must be closer than a cell; the tolerance keeps rounding from reporting
      // neighbours exactly one cell apart.
      if (std::fabs(all[i]->x - all[j]->x) < grid::cell - 1e-6 &&
          std::fabs(all[i]->y - all[j]->y) < grid::cell - 1e-6) {
        return "two pieces in one cell: " + where(w, *all[i]) + " and " + where(w, *all[j]);
      }
    }
  }
  return "";
}

std::string off_grid(const rt::World& w) {
  for (const rt::Instance* p : pieces(w)) {
    if (moving(*p)) continue;
    if (!on_line(p->x, grid::half_cell) || !on_line(p->y, grid::top_row_y)) {
      return "a piece off the grid: " + where(w, *p);
    }
  }
  return "";
}

std::string Invariants::after_step(const rt::World& w) {
  // A lock is timed within one room; without this reset, a wait begun in the last room would count
  // here.
  if (w.room_name() != room_) {
    room_ = w.room_name();
    locked_since_ = -1;
  }
  if (w.instances().size() > static_cast<std::size_t>(most_instances)) {
    return "more than " + decimal(most_instances) + " instances";
  }
  // Only a room with a launcher holds a field.
  if (!w.exists<player>()) return "";
  if (std::string s = shared_cell(w); !s.empty()) return s;
  if (std::string s = off_grid(w); !s.empty()) return s;
  for (const rt::Instance* p : pieces(w)) {
    // There is no limit above the screen, so a negative y passes here.
    if (p->x < 0 || p->x > grid::screen_width || p->y > grid::screen_height + grid::cell) {
      return "a piece left the screen: " + where(w, *p);
    }
  }
  for (rt::KindId k : {rt::kind_id<disparo>(), rt::kind_id<bola_cayendo>()}) {
    for (const rt::Instance* p : w.all(k)) {
      if (p->x < 0 || p->x > grid::screen_width || p->y > grid::screen_height + grid::cell ||
          p->y < -1100) {
        return "a moving piece left the screen: " + where(w, *p);
      }
    }
  }
  if (w.count<bola_cayendo>() > 1 || w.count<disparo>() > 1) {
    return "more than one shot or falling piece";
  }
  const Globals& g = globals(w);
  if (!g.turn_is(Turn::collect) && !g.turn_is(Turn::shoot)) {
    return "the turn is neither collect nor shoot: " + decimal(value(g.turno));
  }
  // A level that is over may keep input locked for good; while it goes on, input must come
  // back once nothing of the turn is under way.
  const bool waiting = g.pulsado && g.phase == LevelPhase::playing && !turn_under_way(w);
  // The clock starts at the first waiting step and any other step clears it. With longest_lock at
  // 300, a lock first seen at step 1000 still passes at 1300 and is reported from 1301.
  if (!waiting) {
    locked_since_ = -1;
  } else if (locked_since_ < 0) {
    locked_since_ = w.now();
  } else if (w.now() - locked_since_ > longest_lock) {
    return "input locked since step " + decimal(static_cast<double>(locked_since_)) +
           " with nothing under way";
  }
  return "";
}

}  // namespace brelvonda::check
