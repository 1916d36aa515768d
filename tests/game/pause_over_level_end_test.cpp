// The pause screen over a level that has ended (P or the window going away still open it there):
// nothing it offers moves progress, and the touch that pressed one of its buttons is that
// button's alone.
#include <gtest/gtest.h>

#include "harness.hpp"
#include "levels/barra.hpp"
#include "levels/level_end.hpp"
#include "menus/shell.hpp"

namespace {

using testing_game::Harness;

constexpr double resume_y = 300, restart_y = 378;

std::string tall_field(int rows) {
  std::string layout = "colours fixed\n";
  for (int r = 0; r < rows; ++r)
    layout += "o=0 . o=2 . . . . . . .\n";
  return layout;
}

// The level's target delivered as popups deliver theirs, counted in, and the panel's first step.
void win(Harness& h) {
  ASSERT_GT(brelvonda::deliver_missing_points(*h.world), 0);
  for (int n = 0; n < 5000 && !brelvonda::level_won(h.g().phase); ++n)
    h.step();
  ASSERT_TRUE(brelvonda::level_won(h.g().phase));
  h.step();
}

// P (or the window going away) over whatever shows.
void pause(Harness& h) {
  ASSERT_TRUE(h.world->pause_from_frontend());
  h.step(1);
}

TEST(PauseOverALevelEnd, RestartNeverMovesProgress) {
  struct Case {
    const char* room;
    double mode;
    bool fail;                 // fail the level rather than win it
    double counter_after;      // the mode's level after the first end and after the second
    const char* second_panel;  // what the second end shows
  };
  const Case cases[] = {
      {"room_nivel_1", 1, false, 2, "completed"},
      {"room_nivel_7", 1.5, false, 8, "completed"},
      {"room_nivel_50", 1, false, 1, "game_completed"},
      {"room_nivel_50", 1.5, false, 1, "game_completed"},
      {"room_nivel_4", 1, true, 4, "completed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.room) + (c.fail ? " failed" : " won") + " mode " +
                 std::to_string(c.mode));
    Harness h(c.room, tall_field(c.fail ? 13 : 2), c.mode);
    h.step(2);
    if (c.fail) {
      h.world->first<brelvonda::barra>()->set_alarm(0, 1);
      h.step(10);
      ASSERT_TRUE(brelvonda::level_failed(h.g().phase));
    } else {
      win(h);
    }
    const double counter = h.g().level_counter();
    if (!c.fail) {
      EXPECT_EQ(counter, c.counter_after);
    }
    pause(h);
    h.press(240, restart_y);
    h.step(5);
    ASSERT_EQ(h.world->room_name(), c.room);
    EXPECT_EQ(h.g().phase, brelvonda::LevelPhase::playing);
    win(h);
    EXPECT_EQ(brelvonda::phase_name(h.g().phase), std::string(c.second_panel));
    // Won again as an earlier level: the level reached stays where the first end left it (a
    // failed level won on its second try moves on as any first win does).
    EXPECT_EQ(h.g().level_counter(), c.fail ? counter + 1 : c.counter_after);
  }
}

TEST(PauseOverALevelEnd, ATouchHeldOnResumeIsNotTheFailedPanelsHold) {
  Harness h("room_nivel_1", tall_field(13));
  h.world->first<brelvonda::barra>()->set_alarm(0, 1);
  h.step(45);  // failed, and its panel at rest
  ASSERT_TRUE(brelvonda::level_failed(h.g().phase));
  pause(h);
  rt::InputFrame hold;
  hold.pressed.push_back({240, resume_y});
  hold.held.push_back({240, resume_y});
  h.step(1, hold);
  ASSERT_FALSE(h.world->frozen()) << "Resume closed the pause screen";
  hold.pressed.clear();
  for (int n = 0; n < 60; ++n)
    h.step(1, hold);
  EXPECT_EQ(h.world->room_name(), "room_nivel_1") << "the panel took Resume's touch as its hold";
  // Lifted, the next hold is the panel's again.
  h.step(1);
  h.step(1, hold);
  h.step();
  EXPECT_EQ(h.world->room_name(), "room_select_level");
}

}  // namespace
