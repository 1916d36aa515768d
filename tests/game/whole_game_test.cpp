// A whole first game, played in-process by a simple player that writes down its taps, then
// replayed from that input script by the headless driver: the menu, the tutorial, the menu, the
// level-select panel, level 1 won, and the panel showing level 2.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "field/bola.hpp"
#include "field/bola_cayendo.hpp"
#include "field/disparo.hpp"
#include "field/estela.hpp"
#include "harness.hpp"
#include "levels/cartel_bonus.hpp"
#include "levels/cartel_game_completed.hpp"
#include "levels/cartel_level_completed.hpp"
#include "levels/cartel_level_failed.hpp"

namespace {

using namespace testing_game;
namespace fs = std::filesystem;

struct Recorder {
  Harness& h;
  std::ostringstream script;
  void press(double x, double y) {
    script << h.world->now() + 1 << " press " << x << " " << y << "\n";
    h.press(x, y);
  }
  void wait(int steps) { h.step(steps); }
};

// The frames of a column's balls from the lowest up, stopping at anything that is not a ball.
std::vector<int> column_from_bottom(rt::World& w, int column) {
  std::vector<int> out;
  for (int row = 17; row >= 0; --row) {
    const int f = ball_at(w, column, row);
    if (f < 0) {
      if (!out.empty()) break;
      continue;
    }
    out.push_back(f);
  }
  return out;
}

// A greedy player: collect where a ball fits best, shoot where it makes the longest run.
void play_one_turn(Recorder& r) {
  rt::World& w = *r.h.world;
  int best_from = -1, best_to = -1, best = -1;
  for (int from = 0; from < 10; ++from) {
    const auto a = column_from_bottom(w, from);
    if (a.empty()) continue;
    for (int to = 0; to < 10; ++to) {
      auto b = column_from_bottom(w, to);
      if (to == from) b.erase(b.begin());
      int run = 0;
      while (run < int(b.size()) && b[std::size_t(run)] == a[0])
        ++run;
      const int score = run * 10 - (b.empty() ? 5 : 0);
      if (score > best) {
        best = score;
        best_from = from;
        best_to = to;
      }
    }
  }
  if (best_from < 0) return;
  r.press(24 + 48.0 * best_from, 300);
  for (int i = 0; i < 80 && w.count<brelvonda::disparo>() == 0; ++i)
    r.wait(1);
  r.wait(1);
  r.press(24 + 48.0 * best_to, 300);
  for (int i = 0; i < 80 && w.count<brelvonda::disparo>() > 0; ++i)
    r.wait(1);
  r.wait(5);
}

TEST(WholeGame, MenuTutorialSelectLevelOneWonAndReplayedByTheDriver) {
  Harness h("", "", 1, 42);
  Recorder r{h, {}};
  r.wait(130);
  r.press(240, 530);  // arcade, but the first game is the tutorial
  ASSERT_EQ(h.world->room_name(), "room_help1");
  r.wait(95);
  r.press(312, 300);
  r.wait(110);
  r.press(168, 300);
  r.wait(400);
  r.press(240, 300);  // the level-completed panel: back to the menu
  r.wait(130);
  ASSERT_EQ(h.world->room_name(), "room_menu");
  r.press(240, 530);
  r.wait(40);
  ASSERT_EQ(h.world->room_name(), "room_select_level");
  r.press(240, 400);
  r.wait(2);
  ASSERT_EQ(h.world->room_name(), "room_nivel_1");
  for (int turn = 0; turn < 200 && !h.world->exists<brelvonda::cartel_level_completed>(); ++turn) {
    ASSERT_FALSE(h.world->exists<brelvonda::cartel_level_failed>()) << "turn " << turn;
    play_one_turn(r);
  }
  ASSERT_TRUE(h.world->exists<brelvonda::cartel_level_completed>());
  r.wait(400);
  r.press(240, 300);
  r.wait(40);
  ASSERT_EQ(h.world->room_name(), "room_select_level");
  EXPECT_EQ(h.g().nivel_arcade, 2);
  const auto steps = h.world->now();

  // The same game from its script, through the driver, on a fresh save folder.
  const fs::path dir =
      fs::temp_directory_path() / ("brelvonda_whole_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "game.txt") << r.script.str();
  const std::string cmd = std::string(BRELVONDA_BINARY) + " --headless --seed 42 --save-dir " +
                          (dir / "save").string() + " --input " + (dir / "game.txt").string() +
                          " --steps " + std::to_string(steps) + " --dump " +
                          (dir / "end.json").string();
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  // The driver's end state is the in-process one, field for field.
  std::ifstream in(dir / "end.json");
  EXPECT_EQ(nlohmann::json::parse(in), h.dump());
  std::ifstream ini(dir / "save" / "brelvonda.ini");
  std::string saved((std::istreambuf_iterator<char>(ini)), {});
  EXPECT_NE(saved.find("nivel_arcade=2"), std::string::npos) << saved;
  EXPECT_NE(saved.find("helped1=1"), std::string::npos) << saved;
  fs::remove_all(dir);
}

}  // namespace
