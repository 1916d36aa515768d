// Faults found in play, each at the moment that shows it: a push that moves the field while a
// shot or a falling piece is under way, a restart that comes while a row waits, a wormhole whose
// exit is taken by a piece that holds the shot, a freeze that begins while the countdown is off,
// and the draw colour the bolts leave behind.
#include "check/invariants.hpp"
#include "field/bola.hpp"
#include "field/bola_cayendo.hpp"
#include "field/disparo.hpp"
#include "field/multirayo.hpp"
#include "harness.hpp"
#include "levels/barra.hpp"
#include "levels/reloj_score.hpp"
#include "platform/image.hpp"

namespace {

using namespace testing_game;
using brelvonda::barra;
using brelvonda::bola;
using brelvonda::bola_cayendo;
using brelvonda::disparo;
namespace check = brelvonda::check;

int balls_above_the_field(Harness& h) {
  int n = 0;
  for (const bola* b : h.world->all<bola>())
    n += b->y < 0 ? 1 : 0;
  return n;
}

// A shot sent back by a wormhole whose exit holds a ball drops into the launcher, whenever the
// push moves that wormhole down across the falling piece's way.
TEST(FieldFaults, APieceSentBackByAWormholeEndsInTheLauncherWhateverThePush) {
  const std::string layout =
      "colours fixed\n"
      "o=1 o=2 . . . o=3 . . . .\n"
      ".   o=3 . . . o=4 . . . .\n"
      ".   o=2 . . . w   . . . .\n"
      ".   o=3 . . . .   . . . .\n"
      ".   o=2 . . . .   . . . .\n"
      ".   o=3 . . . .   . . . .\n"
      ".   o=2 . . . .   . . . .\n"
      ".   o=3 . . . .   . . . .\n"
      ".   o=2 . . . .   . . . .\n"
      ".   o=3 . . . .   . . . .\n"
      ".   W   . . . .   . . . .\n";
  for (int push_after = 1; push_after <= 10; ++push_after) {
    SCOPED_TRACE("new row " + std::to_string(push_after) + " steps after the tap");
    Harness h("room_nivel_1", layout);
    collect_then_tap(h, 0, 1);
    h.world->first<barra>()->set_alarm(0, push_after);
    settle(h, 300);
    ASSERT_EQ(h.count<bola_cayendo>(), 0)
        << "the piece still falls at y " << h.world->first<bola_cayendo>()->y;
    ASSERT_EQ(h.count<disparo>(), 1);
    EXPECT_FALSE(h.world->first<disparo>()->flying());
    EXPECT_EQ(h.world->first<disparo>()->x, 72);
    EXPECT_FALSE(h.g().pulsado);
    EXPECT_EQ(h.g().turno, brelvonda::Turn::shoot);
  }
}

// A restart with an immediate push while the bar's own row waits on the entry row for a shot
// brings in one row, not a second on top of the first; nor does a restart whose row would come
// while the last push is still landing.
TEST(FieldFaults, OnlyOneRowEntersAtATime) {
  struct Case {
    const char* name;
    const char* piece;  // what the shot meets in column 3
    bool during_landing;
  };
  const Case cases[] = {
      {"hyper speed while a row waits", "H", false},
      {"the bomb at score 0 while a row waits", "B", false},
      {"a restart while the last push lands", ".", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h("room_nivel_1", std::string("colours fixed\n") + "o=1 . . o=2 . . . . . .\n" +
                                  ". . . " + c.piece + " . . . . . .\n");
    if (c.during_landing) {
      h.step(2);
      h.world->first<barra>()->set_alarm(0, 1);
      h.step(3);  // the push has begun and lands in three more steps
      brelvonda::restart_with_push(*h.world);
    } else {
      collect_then_tap(h, 0, 3);
      ASSERT_TRUE(until_flying(h));
      h.world->first<barra>()->set_alarm(0, 1);  // the row comes while the shot flies
    }
    int most_above = 0;
    for (int i = 0; i < 30; ++i) {
      h.step();
      most_above = std::max(most_above, balls_above_the_field(h));
      ASSERT_EQ(check::shared_cell(*h.world), "");
    }
    EXPECT_LE(most_above, 10);
    EXPECT_EQ(check::off_grid(*h.world), "");
    EXPECT_EQ(balls_above_the_field(h), 0);
  }
}

// A shot that attaches while the push moves the field is placed where the piece above it lands.
TEST(FieldFaults, AShotAttachedDuringThePushEndsOnARowLine) {
  std::string layout = "colours fixed\no=1 . o=2 . . . . . . .\n";
  for (int r = 1; r <= 10; ++r)
    layout += std::string(". . ") + (r % 2 ? "o=3" : "o=2") + " . . . . . . .\n";
  for (int push_after = 1; push_after <= 8; ++push_after) {
    SCOPED_TRACE("new row " + std::to_string(push_after) + " steps after the tap");
    Harness h("room_nivel_1", layout);
    collect_then_tap(h, 0, 2);
    h.world->first<barra>()->set_alarm(0, push_after);
    settle(h);
    EXPECT_EQ(check::off_grid(*h.world), "");
    EXPECT_EQ(check::shared_cell(*h.world), "");
    EXPECT_EQ(ball_at(*h.world, 2, 12), 1) << "the shot's ball hangs below the column";
  }
}

// A rock at the wormhole's exit would take the shot into the partner's own cell: the passage is
// blocked, and the piece comes back to the launcher.
TEST(FieldFaults, ARockAtAWormholeExitSendsThePieceBack) {
  Harness h("room_nivel_1",
            "colours fixed\n"
            "o=1 . . . . . o=2 . . .\n"
            ".   . . . . . R   . . .\n"
            ".   . . . . . w   . . .\n"
            ".   . . . . . .   . . .\n"
            ".   . . W . . .   . . .\n");
  collect_then_tap(h, 0, 3);
  settle(h);
  EXPECT_EQ(check::shared_cell(*h.world), "");
  ASSERT_EQ(h.count<disparo>(), 1);
  EXPECT_FALSE(h.world->first<disparo>()->flying());
  EXPECT_EQ(h.world->first<disparo>()->x, 168);
  EXPECT_EQ(h.world->first<disparo>()->image_index, 1);
  EXPECT_EQ(h.g().turno, brelvonda::Turn::shoot);
  EXPECT_FALSE(h.g().pulsado);
}

// A time piece hit while the countdown is off (the row waits for the shot) freezes the next
// countdown: while the clock shows, the bar stands still and no row comes.
TEST(FieldFaults, TheFreezeClockShowsOnlyWhileTheCountdownStandsStill) {
  Harness h("room_nivel_1", "colours fixed\no=1 . . o=2 . . . . . .\n. . . T . . . . . .\n");
  collect_then_tap(h, 0, 3);
  ASSERT_TRUE(until_flying(h));
  h.world->first<barra>()->set_alarm(0, 1);
  for (int i = 0; i < 20 && !h.world->exists<brelvonda::reloj_score>(); ++i)
    h.step();
  ASSERT_TRUE(h.world->exists<brelvonda::reloj_score>());
  h.step(20);  // the waiting row is pushed in and the countdown starts again
  const int balls = h.count<bola>();
  const double scale = h.world->first<barra>()->image_xscale;
  int shown = 0;
  while (h.world->exists<brelvonda::reloj_score>() && shown < 1300) {
    h.step();
    ++shown;
    ASSERT_EQ(h.count<bola>(), balls) << "a row came while the clock showed";
    ASSERT_EQ(h.world->first<barra>()->image_xscale, scale) << "the bar ran while the clock showed";
  }
  EXPECT_GT(shown, 1000);
  // Then the countdown goes on, and its row comes.
  h.step(1205);
  EXPECT_GT(h.count<bola>(), balls);
}

// The bolts are drawn in their own colour; the score and the corner numbers after them keep the
// shared colour.
TEST(FieldFaults, TheBoltsLeaveTheSharedDrawColourWhite) {
  Harness h("room_nivel_1",
            "colours fixed\n"
            "o=2 o=1 . o=1 . . o=1 . . o=1\n"
            "X   .   . .   . . o=3 . . .\n");
  rt::Image frame(480, 854, 0xFF000000u);
  h.world->set_frame_target(&frame);
  collect_then_tap(h, 9, 0);
  int drawn = 0;
  for (int i = 0; i < 40; ++i) {
    h.step();
    const auto* m = h.world->first<brelvonda::multirayo>();
    drawn += m && m->drawing ? 1 : 0;
    EXPECT_EQ(h.world->canvas().colour(), rt::c_white);
  }
  EXPECT_GT(drawn, 0);
  h.world->set_frame_target(nullptr);
}

// Found by the soak: a shot attached during a push hangs below the launcher's row and fails the
// level in the next step; a tap taken in that step still sent the launcher to collect, from that
// ball, which fell past the launcher off the screen.
TEST(FieldFaults, NoCollectOnceTheLevelHasFailed) {
  std::string layout = "colours fixed\no=1 o=2 . . . . . . . .\n";
  for (int r = 1; r <= 12; ++r)
    layout += std::string(".   ") + (r % 2 ? "o=3" : "o=2") + " . . . . . . . .\n";
  for (int push_after = 1; push_after <= 8; ++push_after) {
    SCOPED_TRACE("new row " + std::to_string(push_after) + " steps after the tap");
    Harness h("room_nivel_1", layout);
    collect_then_tap(h, 0, 1);
    h.world->first<barra>()->set_alarm(0, push_after);
    for (int i = 0; i < 40 && h.world->exists<disparo>(); ++i)
      h.step();
    h.press(72, 300);  // in the step in which the bottom line fails the level
    check::Invariants invariants;
    for (int i = 0; i < 150; ++i) {
      ASSERT_EQ(invariants.after_step(*h.world), "");
      h.step();
    }
    EXPECT_TRUE(brelvonda::level_failed(h.g().phase));
  }
}

// Found by the soak: the push that brings a piece down to the launcher's row (and so fails the
// level) made it meet the shot resting in the launcher: a spring sent that shot off as a falling
// piece that fell past the launcher, off the screen; a ball took it below itself.
TEST(FieldFaults, AShotRestingInTheLauncherMeetsNothing) {
  for (const char* piece : {"o=4", "S"}) {
    SCOPED_TRACE(piece);
    std::string layout = "colours fixed\n";
    for (int r = 0; r <= 10; ++r)
      layout += std::string(". . . ") + (r % 2 ? "o=3" : "o=2") + " . . . . . .\n";
    layout += std::string(". . . ") + piece + " . . . . . .\n. . . o=1 . . . . . .\n";
    Harness h("room_nivel_1", layout);
    h.tap_column(3, 60);
    ASSERT_EQ(h.count<disparo>(), 1);
    check::Invariants invariants;
    for (int push = 0; push < 2; ++push) {
      h.world->first<barra>()->set_alarm(0, 1);
      for (int i = 0; i < 12; ++i) {
        h.step();
        ASSERT_EQ(invariants.after_step(*h.world), "");
      }
    }
    for (int i = 0; i < 150; ++i) {
      h.step();
      ASSERT_EQ(invariants.after_step(*h.world), "");
    }
    EXPECT_TRUE(brelvonda::level_failed(h.g().phase));
    ASSERT_EQ(h.count<disparo>(), 1);
    EXPECT_FALSE(h.world->first<disparo>()->flying());
    EXPECT_EQ(h.count<bola_cayendo>(), 0);
  }
}

}  // namespace
