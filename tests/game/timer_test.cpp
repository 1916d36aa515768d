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

namespace {

void push_key(Harness& h) {
  rt::InputFrame f;
  f.keys.push_back(rt::Key::push);
  h.step(1, f);
}

bool push_offered(const Harness& h, bool& urgent) {
  for (const rt::SideControl& c : h.world->side_controls()) {
    if (c.key == rt::Key::push) {
      urgent = c.urgent;
      return true;
    }
  }
  return false;
}

// The player's push brings the next row as the bar running out does, one row a press: the row
// in the step of the press, the push a step later, and a whole new period after it, in both
// modes; the next row then comes a period on, as after any push.
TEST(Timer, PushNowBringsExactlyTheNextRow) {
  for (const double mode : {1.0, 1.5}) {
    SCOPED_TRACE(mode);
    Harness h("room_nivel_1", small_field, mode);
    h.step(300);
    push_key(h);
    EXPECT_EQ(entry_row_balls(*h.world), 10);
    push_key(h);  // a row already on its way is not hurried
    h.step(6);
    EXPECT_EQ(entry_row_balls(*h.world), 0);
    const std::string rows = field_text(*h.world, 3);
    EXPECT_EQ(rows.substr(0, 10).find('.'), std::string::npos) << rows << "the new row is whole";
    EXPECT_EQ(rows.substr(11), "ab.......c\n..........\n") << "one row down, and only one";
    const auto* bar = h.world->first<brelvonda::barra>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->t, 1200 * mode) << "a whole period again";
    h.step(int(1200 * mode) - 8);
    EXPECT_EQ(entry_row_balls(*h.world), 0);
    h.step(4);
    EXPECT_EQ(entry_row_balls(*h.world), 10) << "the next row a period after the push";
  }
}

TEST(Timer, PushNowDoesNothingWhileFrozenOrOnceTheLevelIsOver) {
  {
    Harness h("room_nivel_1", small_field);
    h.step(50);
    brelvonda::freeze(*h.world);
    h.step(2);
    push_key(h);
    h.step(3);
    EXPECT_EQ(entry_row_balls(*h.world), 0) << "a time piece's freeze holds the bar";
  }
  {
    Harness h("room_nivel_1", small_field);
    h.step(50);
    ASSERT_TRUE(h.world->pause_from_frontend());
    push_key(h);
    h.step(3, {});
    EXPECT_EQ(entry_row_balls(*h.world), 0) << "the pause screen holds the bar";
  }
  {
    Harness h("room_nivel_1", small_field);
    h.step(2);
    h.g().score = h.g().puntos_sig_nivel.value();
    h.step(3);
    ASSERT_TRUE(brelvonda::level_won(h.g().phase));
    bool urgent = false;
    EXPECT_FALSE(push_offered(h, urgent));
    push_key(h);
    h.step(2);
    EXPECT_EQ(entry_row_balls(*h.world), 0);
  }
}

// The control beside the field pulses while nothing can be collected: only a push brings a ball.
TEST(Timer, ThePushControlUrgesWhenNothingCanBeCollected) {
  struct Case {
    const char* layout;
    bool urgent;
  };
  const Case cases[] = {
      {small_field, false},
      {"colours fixed\nR R R R R R R R R R\n", true},  // rocks under every column
      {"colours fixed\n. . . . . . . . . .\n", true},  // nothing at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    Harness h("room_nivel_4", c.layout);
    h.step(5);
    bool urgent = !c.urgent;
    ASSERT_TRUE(push_offered(h, urgent));
    EXPECT_EQ(urgent, c.urgent);
  }
}

}  // namespace

namespace {

// The player's game speed: the push timer's period two or four times the mode's own, or no timer
// at all, the rows then coming only with the player's push; saved with the settings.
TEST(Timer, GameSpeedStretchesThePeriodOrHoldsTheBar) {
  struct Case {
    const char* saved;
    double mode;
    int first_row;  // the step of the first new row, 0 for none in 8000 steps
  };
  const Case cases[] = {
      {"game_speed=1", 1, 1201}, {"game_speed=2", 1, 2401}, {"game_speed=4", 1.5, 7201},
      {"game_speed=0", 1, 0},    {"game_speed=3", 1, 1201},  // not a speed: the mode's own
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    rt::MemoryStorage files;
    files.files["brelvonda.ini"] = std::string("[data]\n") + c.saved + "\n";
    Harness h("room_nivel_1", small_field, c.mode, 7, &files);
    if (c.first_row > 0) {
      h.step(c.first_row - 1);
      EXPECT_EQ(entry_row_balls(*h.world), 0);
      h.step();
      EXPECT_EQ(entry_row_balls(*h.world), 10);
      continue;
    }
    h.step(8000);
    EXPECT_EQ(entry_row_balls(*h.world), 0) << "the bar is held";
    EXPECT_EQ(h.world->first<brelvonda::barra>()->image_xscale, 1) << "and stays full";
    push_key(h);
    EXPECT_EQ(entry_row_balls(*h.world), 10) << "the player's push brings the row";
    h.step(8000);
    EXPECT_EQ(entry_row_balls(*h.world), 0);
    EXPECT_EQ(field_text(*h.world, 3).substr(11), "ab.......c\n..........\n") << "one row, once";
    EXPECT_EQ(h.dump()["globals"]["game_speed"], 0);
  }
}

}  // namespace
