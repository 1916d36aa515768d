// How a level ends: failed on the bottom line, completed at the target with its bonus rows, and
// the game completed at the last level.
#include "field/bola.hpp"
#include "field/bola_cayendo.hpp"
#include "field/disparo.hpp"
#include "field/limite_arriba.hpp"
#include "field/limite_bajo.hpp"
#include "field/player.hpp"
#include "field/tactil.hpp"
#include "harness.hpp"
#include "hud/popups.hpp"
#include "levels/barra.hpp"
#include "levels/cartel_bonus.hpp"
#include "levels/cartel_game_completed.hpp"
#include "levels/cartel_hurry_up.hpp"
#include "levels/cartel_level_completed.hpp"
#include "levels/cartel_level_failed.hpp"
#include "levels/reloj_score.hpp"

namespace {

using namespace testing_game;

std::string tall_field(int rows) {
  std::string layout = "colours fixed\n";
  for (int r = 0; r < rows; ++r)
    layout += "o=0 . o=2 . . . . . . .\n";
  return layout;
}

std::vector<std::pair<std::string, double>> saves(const Harness& h) {
  std::vector<std::pair<std::string, double>> out;
  for (const auto& e : h.trace_events("save"))
    out.emplace_back(e["key"], e["value"]);
  return out;
}

TEST(LevelEnd, APieceOnTheBottomLineFailsTheLevelAndSavesNothing) {
  Harness h("room_nivel_1", tall_field(13));
  const auto saves_before = saves(h).size();
  h.world->first<brelvonda::barra>()->set_alarm(0, 1);
  h.step(10);  // a new row, the push, and the lowest row reaches y 648
  ASSERT_EQ(h.count<brelvonda::cartel_level_failed>(), 1);
  EXPECT_EQ(h.count<brelvonda::barra>(), 0);
  EXPECT_FALSE(h.world->first<brelvonda::player>()->visible);
  EXPECT_EQ(saves(h).size(), saves_before);
  // A held touch after the panel came to rest leads to the level-select room.
  h.step(30);
  rt::InputFrame held;
  held.held.push_back({240, 400});
  h.step(1, held);
  h.step();
  EXPECT_EQ(h.world->room_name(), "room_select_level");
  EXPECT_EQ(h.g().nivel_arcade, 1);
}

TEST(LevelEnd, ReachingTheTargetCompletesAndSavesTheFourKeysWithPendingPoints) {
  Harness h("room_nivel_3", tall_field(2));  // target 60000
  h.step(2);
  h.g().score = 59000;
  h.g().nuevos_puntos = 3000;
  h.g().hscore = 1000;
  h.step(4);  // 59250, 59500, 59750, 60000: the panel comes with 2000 still pending
  ASSERT_EQ(h.count<brelvonda::cartel_level_completed>(), 1);
  EXPECT_EQ(h.count<brelvonda::cartel_bonus>(), 1);
  EXPECT_EQ(h.g().nivel_arcade, 4);
  const auto s = saves(h);
  ASSERT_GE(s.size(), 4u);
  const std::vector<std::pair<std::string, double>> last4(s.end() - 4, s.end());
  EXPECT_EQ(last4,
            (std::vector<std::pair<std::string, double>>{
                {"nivel_arcade", 4}, {"nivel_relax", 1}, {"score", 62000}, {"hscore", 62000}}));
  EXPECT_EQ(h.storage.files["brelvonda.ini"].find("hscore=62000") != std::string::npos, true);
  EXPECT_EQ(h.count<brelvonda::barra>(), 0);
}

TEST(LevelEnd, BonusRowsCountFromTheBottomEveryTwelveSteps) {
  Harness h("room_nivel_1", tall_field(5));  // rows 0-4 hold pieces: rows 5-17 are empty
  h.step(2);
  h.g().multiplier = 2;  // the bonus panel lowers it to 1: every row is worth 2000
  h.g().score = h.g().puntos_sig_nivel.value();
  h.step();
  std::vector<std::pair<std::int64_t, double>> rows;  // (step, y) of each row effect
  for (int i = 0; i < 250; ++i) {
    h.step();
    for (auto* r : h.world->all<brelvonda::cuadrados_bonus>()) {
      if (rows.empty() || rows.back().second != r->y) {
        bool seen = false;
        for (auto& [s, y] : rows)
          seen = seen || y == r->y;
        if (!seen) rows.emplace_back(h.world->now(), r->y);
      }
    }
  }
  ASSERT_EQ(rows.size(), 13u);
  EXPECT_EQ(rows.front().second, 840);
  EXPECT_EQ(rows.back().second, 264);
  for (std::size_t i = 1; i < rows.size(); ++i)
    EXPECT_EQ(rows[i].first - rows[i - 1].first, 12);
  const auto* panel = h.world->first<brelvonda::cartel_level_completed>();
  EXPECT_TRUE(panel->se_puede_pulsar_ya);
  EXPECT_EQ(h.world->first<brelvonda::cartel_bonus>()->bonus, 13 * 2000);
}

// The bonus rows land after the level end saved: the best they reach is the best kept, and the
// next start shows what this one showed.
TEST(LevelEnd, TheHighScoreTheBonusReachesIsKept) {
  rt::MemoryStorage files;
  double shown = 0;
  {
    Harness h("room_nivel_1", tall_field(5), 1, 7, &files);
    h.step(2);
    h.g().multiplier = 2;  // lowered to 1 by the bonus panel: every row is worth 2000
    h.g().score = h.g().puntos_sig_nivel.value();
    h.step(500);  // the bonus counted, its popups landed
    ASSERT_TRUE(h.world->first<brelvonda::cartel_level_completed>()->se_puede_pulsar_ya);
    ASSERT_FALSE(h.world->exists<brelvonda::puntos_level_completed>());
    shown = h.g().hscore;
    EXPECT_EQ(shown, 20000 + 13 * 2000);
    const auto s = saves(h);
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s.back(), (std::pair<std::string, double>{"hscore", shown}));
  }
  Harness again("", "", 1, 7, &files);
  EXPECT_EQ(again.g().hscore, shown);
}

TEST(LevelEnd, TheTargetAtLevelFiftyCompletesTheGame) {
  struct Case {
    double mode;
  };
  for (const Case c : {Case{1}, Case{1.5}}) {
    Harness h("room_nivel_50", tall_field(2), c.mode);
    h.step(2);
    h.g().score = h.g().puntos_sig_nivel.value();
    h.step();
    ASSERT_EQ(h.count<brelvonda::cartel_game_completed>(), 1) << c.mode;
    EXPECT_EQ(h.count<brelvonda::cartel_level_completed>(), 0);
    EXPECT_EQ(h.g().level_counter(), 1) << c.mode;
    const auto s = saves(h);
    EXPECT_EQ(s[s.size() - 2], (std::pair<std::string, double>{"score", 0}));
    // The panel takes a tap only once it has rested a while; then it opens the menu.
    h.step(40);
    h.press(240, 400);
    h.step();
    EXPECT_NE(h.world->room_name(), "room_menu");
    h.step(60);
    h.press(240, 400);
    h.step();
    EXPECT_EQ(h.world->room_name(), "room_menu") << c.mode;
  }
}

// The last points of the game (pending and still flying) land after the panel has come: the
// saved high score is the one the final total reaches, not the one of the step before.
TEST(LevelEnd, TheGameCompletedSavesTheHighScoreOfTheFinalTotal) {
  Harness h("room_nivel_50", tall_field(2), 1.5);
  h.step(2);
  h.g().hscore = 1000;
  h.g().score = h.g().puntos_sig_nivel.value() - 250;
  h.g().nuevos_puntos = 40000;
  brelvonda::hooks(*h.world).points_popup(*h.world, 240, 400);
  h.step();
  ASSERT_EQ(h.count<brelvonda::cartel_game_completed>(), 1);
  h.step(400);
  const double final_total = h.g().score;
  EXPECT_EQ(h.g().nuevos_puntos, 0);
  EXPECT_EQ(final_total, h.g().puntos_sig_nivel.value() - 250 + 40000 + 1000);
  double saved = -1;
  for (const auto& [key, value] : saves(h)) {
    if (key == "hscore") saved = value;
  }
  EXPECT_EQ(saved, final_total);
  EXPECT_EQ(h.g().hscore, final_total);
}

// A tap taken just before the level ends: the launcher is on its way to column 9 when the panel
// comes. A completed level still collects that column's ball, and the catch frees the input; a
// failed level or a completed game collects nothing, and the input stays locked.
TEST(LevelEnd, ACollectDueWhenTheLevelEndsIsPlayedOnlyOnACompletedLevel) {
  struct Case {
    const char* name;
    const char* room;
    bool fail;  // the bottom line fails the level, instead of the target being reached
    bool collects;
  };
  const Case cases[] = {
      {"level completed", "room_nivel_3", false, true},
      {"game completed", "room_nivel_50", false, false},
      {"level failed", "room_nivel_3", true, false},
  };
  const std::string layout = "colours fixed\n. . . . . . . . . o=4\n. . . . . . . . . o=2\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h(c.room, layout);
    h.step(2);
    h.press(24 + 48 * 9, 300);
    h.step();  // the move begins; the scan comes 8 steps later
    ASSERT_TRUE(h.g().pulsado);
    ASSERT_GT(h.world->first<brelvonda::player>()->alarm(2), 1);
    if (c.fail) {
      brelvonda::hooks(*h.world).fail_level(*h.world);
    } else {
      h.g().score = h.g().puntos_sig_nivel.value() - 250;
      h.g().nuevos_puntos = 250;  // counted in the next step
      h.step();
    }
    ASSERT_NE(h.g().phase, brelvonda::LevelPhase::playing);
    ASSERT_GE(h.world->first<brelvonda::player>()->alarm(2), 1);  // the scan is still due
    h.step(40);
    EXPECT_EQ(ball_at(*h.world, 9, 1), c.collects ? -1 : 2);
    EXPECT_EQ(h.count<brelvonda::bola_cayendo>(), 0);
    EXPECT_EQ(h.count<brelvonda::disparo>(), c.collects ? 1 : 0);
    EXPECT_EQ(h.g().pulsado, !c.collects);
    EXPECT_EQ(h.g().turno, c.collects ? brelvonda::Turn::shoot : brelvonda::Turn::collect);
  }
}

}  // namespace
