// A won level's best does not depend on when the player leaves it: the back key, the pause
// screen's Menu or a tap to continue, on any step from the level-completed panel's first to the
// bonus's end, keep the same best and high score as staying to watch every point land. The game
// is a bot's win, replayed as the driver replays a script.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "app/script.hpp"
#include "app/script_player.hpp"
#include "bot/player_bot.hpp"
#include "harness.hpp"
#include "hud/popups.hpp"
#include "levels/cartel_bonus.hpp"
#include "levels/cartel_level_completed.hpp"
#include "platform/ini.hpp"

namespace {

using namespace testing_game;

struct Win {
  std::string script;
  long long won_at = 0;  // the step the panel came in
};

Win bots_win() {
  Harness h("room_nivel_1", "", 1, 3);
  bot::BotOptions o;
  o.seed = 3;
  const bot::BotResult r = bot::play_level(*h.world, o);
  EXPECT_TRUE(r.won) << bot::result_line(r);
  return {r.script, r.steps};
}

struct Kept {
  double best = -1, hscore = -1;
  std::string room;
};

// The script played, up to `steps`, as the driver plays it; then what the file holds.
Kept play(const std::string& script, long long steps) {
  std::vector<app::ScriptCommand> commands;
  std::string error;
  EXPECT_TRUE(app::parse_script(script, "script", commands, error)) << error;
  Harness h("room_nivel_1", "", 1, 3);
  app::ScriptPlayer player(commands);
  for (long long s = 1; s <= steps; ++s)
    h.world->step(player.advance(s));
  const rt::IniFile file(h.storage.files["brelvonda.ini"]);
  return {file.read("data", "best_arcade_1", -1), file.read("data", "hscore", -1),
          h.world->room_name()};
}

TEST(LeaveThePanel, EveryWayOfLeavingAtEveryStepKeepsTheWholeTotal) {
  const Win win = bots_win();
  ASSERT_GT(win.won_at, 0);
  // Staying: the bonus counted and every popup landed. Its end is the last step to leave on.
  double whole = 0;
  long long bonus_end = 0;
  {
    std::vector<app::ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(app::parse_script(win.script, "script", commands, error)) << error;
    Harness h("room_nivel_1", "", 1, 3);
    app::ScriptPlayer player(commands);
    for (long long s = 1; s <= win.won_at + 2000; ++s) {
      h.world->step(player.advance(s));
      const auto* panel = h.world->first<brelvonda::cartel_level_completed>();
      if (s <= win.won_at || !panel || !panel->se_puede_pulsar_ya) continue;
      if (h.g().nuevos_puntos != 0 || h.world->exists<brelvonda::puntos>() ||
          h.world->exists<brelvonda::puntos_level_completed>() ||
          h.world->exists<brelvonda::puntos_negativos>()) {
        continue;
      }
      bonus_end = s;
      whole = h.g().score;
      break;
    }
    ASSERT_GT(bonus_end, win.won_at);
    // The bonus is part of it: the game is one where leaving early used to lose it.
    ASSERT_GT(h.world->first<brelvonda::cartel_bonus>()->bonus, 0);
    const Kept stayed = play(win.script, bonus_end);
    EXPECT_EQ(stayed.best, whole);
    EXPECT_EQ(stayed.hscore, whole);
  }
  struct Way {
    const char* name;
    std::string (*leave)(long long step);
    const char* room;  // where the game goes; "" when the step may be too early for it
  };
  const Way ways[] = {
      {"back", [](long long s) { return std::to_string(s) + " back\n"; }, "room_menu"},
      {"pause, then Menu",
       [](long long s) {
         return std::to_string(s) + " key pause\n" + std::to_string(s + 2) + " press 240 456\n";
       },
       "room_menu"},
      {"tap to continue", [](long long s) { return std::to_string(s) + " press 240 400\n"; }, ""},
  };
  int taps_taken = 0;
  for (const Way& way : ways) {
    for (long long s = win.won_at + 1; s <= bonus_end; ++s) {
      const Kept k = play(win.script + way.leave(s), s + 5);
      SCOPED_TRACE(std::string(way.name) + " at step " + std::to_string(s));
      if (*way.room) {
        EXPECT_EQ(k.room, way.room);
      }
      if (!*way.room && k.room == "room_select_level") ++taps_taken;
      EXPECT_EQ(k.best, whole);
      ASSERT_EQ(k.hscore, whole);
    }
  }
  // The tap is taken once the scan has stopped, while the last bonus popups still fly.
  EXPECT_GT(taps_taken, 0);
  std::cout << "3 ways of leaving on each of " << bonus_end - win.won_at
            << " steps of the panel, each keeping " << whole << "\n";
}

}  // namespace
