// Two copies of the game on one save folder, each winning a level at about the same moment:
// neither undoes what the other won.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "files.hpp"
#include "game_process.hpp"
#include "platform/ini.hpp"

namespace {

namespace fs = std::filesystem;
using testing_files::read_text;
using testing_game::finish;
using testing_game::spawn_game;

// A level a bot wins, recorded as a script the driver replays.
struct Win {
  // Kept as text because each goes straight into a command line, the step count too.
  std::string room, mode, seed, steps;
  // Written by the bot's --record run and read back through --input, so that run must have ended
  // before replay is used.
  fs::path script;
  std::vector<std::string> replay(const fs::path& save) const {
    return {"--headless", "--mute",  "--no-ads", "--start",    room,
            "--mode",     mode,      "--seed",   seed,         "--input",
            script,       "--steps", steps,      "--save-dir", save.string()};
  }
};

TEST(TwoCopies, EachWinsALevelAtOnceAndBothWinsAreKept) {
  const fs::path dir = testing_files::scratch_folder("two_wins");
  // Arcade level 1 and relax level 2, won by the careful bot.
  std::vector<Win> wins = {{"room_nivel_1", "arcade", "3", "500", dir / "arcade.txt"},
                           {"room_nivel_2", "relax", "4", "1000", dir / "relax.txt"}};
  // Both bots are started before either is waited for. Each records to its own script, and both
  // must exit with 0 before a replay reads them.
  std::vector<pid_t> bots;
  for (const auto& w : wins) {
    bots.push_back(spawn_game({"--bot", "good", "--start", w.room, "--mode", w.mode, "--seed",
                               w.seed, "--record", w.script.string()}));
  }
  for (const pid_t b : bots)
    ASSERT_EQ(finish(b), 0);
  // Each win raises a different key: arcade goes from 1 to 2, relax from 2 to 3. Only vc and
  // hscore are written by both copies.
  const std::string start = "[data]\nvc=10\nnivel_arcade=1\nnivel_relax=2\nhscore=0\n";
  // Each win alone: the high score it saves from 0, its level's whole total.
  std::vector<double> totals;
  for (const auto& w : wins) {
    const fs::path save = dir / ("alone_" + w.mode);
    fs::create_directories(save);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // game starts.
    std::ofstream(save / "brelvonda.ini") << start;
    ASSERT_EQ(finish(spawn_game(w.replay(save))), 0);
    const rt::IniFile file(read_text(save / "brelvonda.ini"));
    ASSERT_GT(file.read("data", "score", -1), 0)
        << "the recorded " << w.mode << " game did not win its level";
    totals.push_back(file.read("data", "hscore", -1));
  }
  // Whichever copy saves last, the larger total must stand: with totals of 500 and 800, hscore has
  // to end at 800.
  const double best = std::max(totals[0], totals[1]);

  constexpr int lanes = 4, rounds_each = 10;
  std::vector<std::thread> threads;
  // Sized before the threads start, and each lane touches only its own slot, so no lock is needed.
  std::vector<std::string> faults(lanes);
  std::vector<int> lost(lanes, 0);
  for (int lane = 0; lane < lanes; ++lane) {
    // The lane is captured by value because the loop goes on changing it; the rest is by reference
    // and outlives the threads, which are joined below.
    threads.emplace_back([&, lane] {
      for (int r = 0; r < rounds_each; ++r) {
        const fs::path save = dir / ("lane" + std::to_string(lane) + "_" + std::to_string(r));
        fs::create_directories(save);
        std::ofstream(save / "brelvonda.ini") << start;
        // The second copy starts first every other round.
        const int first = r % 2;
        const pid_t a = spawn_game(wins[first].replay(save)),
                    b = spawn_game(wins[1 - first].replay(save));
        const int code_a = finish(a), code_b = finish(b);
        const std::string after = read_text(save / "brelvonda.ini");
        const rt::IniFile file(after);
        std::string fault;
        // A missing key reads as 0, which matches none of the expected values, so it counts as
        // lost.
        if (code_a != 0 || code_b != 0) fault = "a copy failed; ";
        if (file.read("data", "nivel_arcade", 0) != 2) fault += "the arcade win is lost; ";
        if (file.read("data", "nivel_relax", 0) != 3) fault += "the relax win is lost; ";
        if (file.read("data", "hscore", 0) != best) fault += "the high score is lost; ";
        // Two starts on top of the saved 10.
        if (file.read("data", "vc", 0) != 12) fault += "a start is not counted; ";
        if (!fault.empty()) {
          ++lost[lane];
          // The save's text goes into the message because the folder is removed at the end, even
          // when these checks fail.
          faults[lane] += "round " + std::to_string(r) + ": " + fault + "\n" + after;
        }
      }
    });
  }
  for (auto& t : threads)
    t.join();
  int total_lost = 0;
  for (int lane = 0; lane < lanes; ++lane) {
    EXPECT_TRUE(faults[lane].empty()) << faults[lane];
    total_lost += lost[lane];
  }
  std::cout << lanes * rounds_each << " rounds of two copies winning at once, " << total_lost
            << " with progress lost\n";
  fs::remove_all(dir);
}

}  // namespace
