// A live rainy level for the benchmarks: level 1 in rain with its bottom line and timer bar, a
// field of ten columns (eleven rows on the screen, the rest stacked above it, where a push
// brings them down), and a player who taps every 30 steps: a collect, then a shot at a column
// whose lowest ball has the shot's colour, so that matches are made.
//
// A level lasts one round: a fresh level is made for every round, so the field never reaches
// the bottom line within it. The round counts what really happened (collects, shots, matches),
// and the benchmarks fail when a round is not the level it claims to be.
#pragma once

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "art/assets.hpp"
#include "core/state.hpp"
#include "field/bola.hpp"
#include "field/disparo.hpp"
#include "field/groups.hpp"
#include "field/limite_bajo.hpp"
#include "fx/lluvia.hpp"
#include "levels/barra.hpp"
#include "levels/cartel_level_completed.hpp"
#include "levels/cartel_level_failed.hpp"
#include "platform/world.hpp"
#include "root/game.hpp"

namespace bench_game {

constexpr int rows_on_screen = 11;  // the lowest at y 504: two pushes fit above the bottom line

struct Round {
  long long collects = 0, shots = 0, matches = 0, taps = 0;
};

struct LiveLevel {
  rt::MemoryStorage storage;
  std::unique_ptr<rt::World> world;
  brelvonda::Globals* gl = nullptr;
  Round seen;
  int next_column = 0;
  int collected_from = 0;
  brelvonda::Turn last_turn = brelvonda::Turn::none;
  double last_points = 0;
  rt::InstanceId bottom_line = 0;
  int pieces = 0;
  bool resting_above = false;
  double shown_sum = 0, above_sum = 0;
  int shown_samples = 0;

  // Seed 21 is one whose level 1 is rainy and makes matches with 180 and 400 pieces, 22 one that
  // does with 50 and 110. Pieces fill the field from the top, ten a row, down to eleven rows;
  // the rest are stacked above the screen.
  //
  // With `resting_above`, the pieces above the screen stay where they are for the whole round:
  // the bar's countdown is off, so no push brings them down, and the field's colours and the
  // world's generator after its first step do not depend on them, so that the play on the
  // screen is the same however many pieces wait above it.
  explicit LiveLevel(int pieces, std::uint64_t seed = 21, bool resting_above = false)
      : pieces(pieces), resting_above(resting_above) {
    rt::WorldConfig c = art::world_config();
    c.seed = seed;
    c.storage = &storage;
    world = std::make_unique<rt::World>(c);
    brelvonda::Options o;
    o.start_room = "room_nivel_1";
    o.mode = brelvonda::Mode::arcade;
    world->start(brelvonda::install(*world, o));
    gl = &brelvonda::globals(*world);
    world->destroy_all<brelvonda::bola>();
    const int rows = std::min(rows_on_screen, (pieces + 9) / 10);
    for (int k = 0; k < pieces; ++k) {
      const int col = k % 10, row = rows - 1 - k / 10;
      world->create<brelvonda::bola>(24 + 48.0 * col, 24 + 48.0 * row);
    }
    if (resting_above) {
      // The level deals its colours on its first step, over every ball; here the balls are
      // coloured in the order they were made instead, the screen's first.
      world->first<brelvonda::barra>()->set_alarm(0, -1);
      world->step({});
      rt::Random colours(seed);
      for (brelvonda::bola* b : world->all<brelvonda::bola>())
        b->image_index = colours.integer(int(gl->mi.value_or(0)), int(gl->ma.value_or(0)));
      world->random().reseed(seed);
    }
    last_turn = gl->turno;
    // Out of reach, so the level goes on for the whole round.
    gl->puntos_sig_nivel = 1e12;
    bottom_line = world->first<brelvonda::limite_bajo>()->id();
  }

  // The pieces on the screen and above it, now and on average over the steps observed (balls
  // and specials alike; matches take some away, pushes bring others down).
  double mean_on_screen() const { return shown_samples ? shown_sum / shown_samples : on_screen(); }
  double mean_above() const { return shown_samples ? above_sum / shown_samples : above(); }
  int on_screen() const { return count_objects(true); }
  int above() const { return count_objects(false); }
  int count_objects(bool shown) const {
    int n = 0;
    for (const rt::Instance* i : world->all(rt::kind_id<brelvonda::objetos>()))
      if ((i->y >= 0) == shown) ++n;
    return n;
  }

  bool rainy() const { return world->count<brelvonda::lluvia>() == 130; }
  bool live() const {
    const rt::Instance* line = world->first<brelvonda::limite_bajo>();
    return line && line->id() == bottom_line && world->exists<brelvonda::barra>() &&
           !world->exists<brelvonda::cartel_level_failed>() &&
           !world->exists<brelvonda::cartel_level_completed>();
  }

  // The y of the lowest piece of a column, or -1e9 when it is empty.
  double lowest(int col) const {
    const double x = 24 + 48.0 * col;
    for (double y = 24.0 * 35 + 24; y >= -24.0 * 40; y -= 24) {
      if (world->at_point(rt::kind_id<brelvonda::objetos>(), x, y)) return y;
    }
    return -1e9;
  }

  // The colour of the ball at (x, y), or -1.
  int colour_at(double x, double y) const {
    const brelvonda::bola* b = world->at_point<brelvonda::bola>(x, y);
    return b ? int(b->image_index) : -1;
  }

  // The column to tap. A collect takes from the columns in turn; a shot goes where it makes a
  // match (the column's two lowest balls have its colour), or else onto one ball of its colour
  // in a short column, or else back where it came from: the field keeps clear of the bottom
  // line.
  int choose_column() {
    next_column = (next_column + 1) % 10;
    if (!gl->turn_is(brelvonda::Turn::shoot)) {
      collected_from = next_column;
      return next_column;
    }
    const brelvonda::disparo* shot = world->first<brelvonda::disparo>();
    if (!shot) return collected_from;
    const int colour = int(shot->image_index);
    int one_below = -1;
    for (int n = 0; n < 10; ++n) {
      const int col = (next_column + n) % 10;
      const double x = 24 + 48.0 * col, low = lowest(col);
      if (colour_at(x, low) != colour) continue;
      if (colour_at(x, low - 48) == colour) return col;
      if (one_below < 0 && low < 400) one_below = col;
    }
    return one_below >= 0 ? one_below : collected_from;
  }

  // The player's input for the next step, and what the step did: the player's look at the
  // field is not part of what the benchmarks time.
  rt::InputFrame input() {
    rt::InputFrame f;
    if (world->now() % 30 == 0) {
      const double x = 24 + 48.0 * choose_column();
      f.pressed.push_back({x, 300});
      f.held.push_back({x, 300});
      ++seen.taps;
    }
    return f;
  }
  void observe() {
    if (world->now() % 100 == 0) {
      shown_sum += on_screen();
      above_sum += above();
      ++shown_samples;
    }
    if (gl->turno != last_turn) {
      if (gl->turn_is(brelvonda::Turn::shoot)) ++seen.collects;
      if (gl->turn_is(brelvonda::Turn::collect)) ++seen.shots;
      last_turn = gl->turno;
    }
    const double points = gl->nuevos_puntos + gl->score;
    if (points > last_points) ++seen.matches;
    last_points = points;
  }
  void step() {
    world->step(input());
    observe();
  }
};

// What a round must show: rain, the bottom line and bar still there, and at least 80% of the
// collects and shots a tap every 30 steps asks for, with matches among them.
inline std::string check_round(const LiveLevel& level) {
  const Round& r = level.seen;
  if (!level.rainy()) return "the level is not rainy";
  if (!level.live()) return "the level is over or lost its bottom line or bar";
  if (r.collects * 10 < r.taps * 4) return "too few collects: " + std::to_string(r.collects);
  if (r.shots * 10 < r.taps * 4) return "too few shots: " + std::to_string(r.shots);
  if (r.matches == 0) return "no match was made";
  if (level.resting_above && level.above() != level.pieces - rows_on_screen * 10)
    return "pieces above the screen moved: " + std::to_string(level.above());
  return {};
}

// Steps one round of a fresh level and returns the seconds its world steps took.
inline double timed_round(LiveLevel& level, int steps) {
  double seconds = 0;
  for (int n = 0; n < steps; ++n) {
    const rt::InputFrame f = level.input();
    const auto t0 = std::chrono::steady_clock::now();
    level.world->step(f);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    level.observe();
  }
  return seconds;
}

}  // namespace bench_game
