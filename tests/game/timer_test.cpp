// The timer bar: when new rows come, and what holds them back.
#include "field/bola.hpp"
#include "field/bola_cayendo.hpp"
#include "field/disparo.hpp"
#include "field/estela.hpp"
#include "harness.hpp"
#include "levels/barra.hpp"
#include "levels/cartel_bonus.hpp"
#include "levels/cartel_game_completed.hpp"
#include "levels/cartel_hurry_up.hpp"
#include "levels/cartel_level_completed.hpp"
#include "levels/cartel_level_failed.hpp"
#include "levels/reloj_score.hpp"

namespace {

using namespace testing_game;

const char* const small_field =
    "colours fixed\n"
    "o=0 o=1 . . . . . . . o=2\n";

int entry_row_balls(rt::World& w) {
  int n = 0;
  for (const auto* b : w.all<brelvonda::bola>())
    n += b->y < 0 ? 1 : 0;
  return n;
}

TEST(Timer, FirstNewRowComesTPlusOneStepsAfterTheLevelStarts) {
  struct Case {
    double mode;
    int first_row_step;
  };
  for (const Case c : {Case{1, 1201}, Case{1.5, 1801}}) {
    Harness h("room_nivel_1", small_field, c.mode);
    h.step(c.first_row_step - 1);
    EXPECT_EQ(entry_row_balls(*h.world), 0) << c.mode;
    h.step();
    EXPECT_EQ(entry_row_balls(*h.world), 10) << c.mode;
    // The push starts the next step and lands five steps later on the top row.
    h.step(6);
    EXPECT_EQ(entry_row_balls(*h.world), 0) << c.mode;
    EXPECT_EQ(ball_at(*h.world, 0, 1), 0) << c.mode;  // the old top row moved down one row
    EXPECT_EQ(field_text(*h.world, 2).substr(11), "ab.......c\n");
  }
}

// Every push starts the countdown again, for a whole period: a new row, the push a step later,
// the countdown a step after that, and the next row a period and a step on.
TEST(Timer, EveryPushRestartsTheCountdownForAWholePeriod) {
  struct Case {
    double mode;
    std::vector<std::int64_t> rows;  // the steps in which the first new rows come
  };
  const Case cases[] = {{1, {1201, 2404, 3607}}, {1.5, {1801, 3604, 5407}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Harness h("room_nivel_1", small_field, c.mode);
    std::vector<std::int64_t> rows;
    while (rows.size() < c.rows.size() && h.world->now() < c.rows.back() + 10) {
      const bool before = entry_row_balls(*h.world) > 0;
      h.step();
      if (!before && entry_row_balls(*h.world) > 0) {
        rows.push_back(h.world->now());
        // The countdown of this bar restarts two steps after its row, at its full length.
        h.step(2);
        const auto* bar = h.world->first<brelvonda::barra>();
        EXPECT_EQ(bar->t, 1200 * c.mode);
        EXPECT_EQ(bar->alarm(0), 1200 * c.mode + 1);
      }
    }
    EXPECT_EQ(rows, c.rows);
  }
}

TEST(Timer, AShotInFlightDelaysThePushInStepsOfFive) {
  Harness h("room_nivel_1", small_field);
  h.tap_column(9, 60);  // the shot now rests in the launcher
  auto* bar = h.world->first<brelvonda::barra>();
  bar->set_alarm(0, 1);
  h.step();  // the new row
  ASSERT_EQ(entry_row_balls(*h.world), 10);
  // Fire into an empty column: the shot flies for about 18 steps.
  auto* shot = h.world->first<brelvonda::disparo>();
  shot->vspeed = h.g().vel_disparo;
  h.step();  // the push finds the shot flying: it waits 5 steps
  EXPECT_EQ(bar->alarm(1), 5);
  const auto pushing = [&h] {
    for (const auto* b : h.world->all<brelvonda::bola>()) {
      if (b->y < 0 && b->tweening(rt::TweenKind::move)) return true;
    }
    return false;
  };
  int waited = 0;
  while (!pushing() && waited < 60) {
    h.step();
    ++waited;
  }
  EXPECT_EQ(h.count<brelvonda::disparo>(), 0);
  EXPECT_GT(waited, 5);
  EXPECT_EQ(waited % 5, 0) << "the push came " << waited << " steps later";
}

TEST(Timer, NoNewRowAfterTheLevelCompletedPanel) {
  Harness h("room_nivel_1", small_field);
  h.step(2);
  // A bar made by a restart after the panel appeared makes no rows either.
  h.world->create<brelvonda::cartel_level_completed>(960, 300);
  brelvonda::restart_with_push(*h.world);
  h.step(1300);
  EXPECT_EQ(entry_row_balls(*h.world), 0);
}

}  // namespace
