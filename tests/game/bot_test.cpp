// The bot: its rules of a shot against the game's own, its games won through the game, a recorded
// bot game replayed by the driver, and the command line that starts it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/options.hpp"
#include "bot/board.hpp"
#include "bot/hint.hpp"
#include "bot/planner.hpp"
#include "bot/player_bot.hpp"
#include "bot/rules.hpp"
#include "files.hpp"
#include "harness.hpp"

namespace {

using namespace testing_game;
namespace fs = std::filesystem;

// Each case: a layout with fixed colours, the column collected from and the column shot up.
struct ShotCase {
  // Also becomes the test's name through test_name, so it must stay distinct from the other cases
  // even after its spaces and punctuation are dealt with.
  const char* name;
  const char* layout;
  // Both count from 0 at the left, so a layout row of ten cells has columns 0 to 9.
  int from, to;
  // A case that names no ending expects the shot to stick to the field.
  bot::Ending ending = bot::Ending::attached;
};

// Rows run from the top down, and a collect takes the lowest piece of its column. In the row run,
// column 9 gives a 2 that fills the gap at column 2 beside two other 2s; once they go, the 3, 4
// and 0 beneath lose their hold. In the lightning case, column 0 gives a 1, so the 1s at the top
// of columns 1 and 6 are struck, and the 2 and the two 4s under them fall.
const ShotCase shot_cases[] = {
    {"vertical run", R"(colours fixed
o=1 o=0 o=2 o=3 o=4 o=0 o=1 o=2 o=3 o=4
o=1 o=3 . . . . . . . .
. o=2 . . . . . . . .
)",
     1, 0},
    {"row run, and what hung from it falls", R"(colours fixed
o=2 o=2 . o=0 o=4 o=0 o=1 o=3 o=3 o=2
o=3 o=4 . . . . . . . .
o=0 . . . . . . . . .
)",
     9, 2},
    {"a vertical run takes the new ball before the row is looked at", R"(colours fixed
o=2 o=1 o=1 o=4 o=0 o=1 o=3 o=3 o=2 o=0
o=2 o=1 o=1 o=0 . . . . . .
. . . o=1 . . . . . .
)",
     3, 2},
    {"below a rock", R"(colours fixed
o=0 o=1 o=2 o=3 o=4 o=0 o=1 o=2 o=3 o=4
o=3 . R . . . . . . .
)",
     0, 2},
    {"a time piece takes the shot", R"(colours fixed
o=0 o=1 o=2 o=3 o=4 o=0 o=1 o=2 o=3 o=4
o=3 . . . . T . . . .
)",
     0, 5, bot::Ending::time},
    {"through a wormhole into its partner's pocket", R"(colours fixed
o=0 o=1 o=2 o=3 o=4 o=0 o=1 o=2 o=3 o=4
o=1 W . . . . . . . .
. . . . . . . . w .
)",
     0, 1},
    {"a spring sends the shot back", R"(colours fixed
o=0 o=1 o=2 o=3 o=4 o=0 o=1 o=2 o=3 o=4
o=1 . . S . . . . . .
)",
     0, 3, bot::Ending::comes_back},
    {"a vertical bomb clears the column it is shot up", R"(colours fixed
o=0 o=1 o=2 o=3 o=4 o=0 o=1 o=2 o=3 o=4
o=1 . V . . o=2 . . . .
. . . . . o=3 . . . .
)",
     2, 5, bot::Ending::column_cleared},
    {"a multi-lightning strikes the shot's colour, and what hung from it falls", R"(colours fixed
o=0 o=1 o=2 o=3 o=4 o=0 o=1 o=2 o=3 o=4
o=1 o=2 . . X . o=4 . . .
. . . . . . o=4 . . .
)",
     0, 4, bot::Ending::lightning},
};

// GoogleTest finds this by argument lookup and prints the case with it, so it must stay in the
// namespace of ShotCase.
void PrintTo(const ShotCase& c, std::ostream* out) {
  *out << c.name << ", collected from column " << c.from << ", shot up column " << c.to;
}

class Rules : public ::testing::TestWithParam<ShotCase> {};

// The same collect and shot are made twice from one position: first on a copy of the board by the
// bot's rules, then by taps in the running game. The two resulting fields must be equal.
TEST_P(Rules, PredictTheFieldTheGameLeaves) {
  const ShotCase& c = GetParam();
  Harness h("room_nivel_1", c.layout, 1, 3);
  h.step(5);
  bot::Board predicted = bot::read_board(*h.world);
  // Takes the piece out of predicted itself, so the shot below is worked out on the field without
  // it. A negative result means that nothing could be collected, which would make the case
  // meaningless.
  const int shot = bot::collect(predicted, c.from);
  ASSERT_GE(shot, 0);
  const bot::ShotResult r = bot::shoot(predicted, shot, c.to);
  h.tap_column(c.from, 60);
  h.tap_column(c.to, 90);
  // A field still in motion would differ from the prediction for no fault of the rules, so the
  // comparison waits on this.
  ASSERT_TRUE(bot::settled(*h.world));
  const bot::Board seen = bot::read_board(*h.world);
  // Checked apart from the field, since two different endings could leave the same pieces behind.
  EXPECT_EQ(r.ending, c.ending) << c.name;
  EXPECT_EQ(seen, r.after) << c.name << "\npredicted:\n"
                           << bot::board_text(r.after) << "seen:\n"
                           << bot::board_text(seen);
}

// GoogleTest accepts only letters, digits and underscores in a parameter's name, while the case
// names hold spaces, commas and apostrophes; test_name turns them into valid ones.
INSTANTIATE_TEST_SUITE_P(Shots, Rules, ::testing::ValuesIn(shot_cases),
                         [](const auto& info) { return test_name(info.param.name); });

// The good bot wins the first level and a level of each special piece, each on a fixed seed.
struct LevelCase {
  int level;
  std::uint64_t seed;
};

void PrintTo(const LevelCase& c, std::ostream* out) {
  *out << "level " << c.level << ", seed " << c.seed;
}

class GoodBot : public ::testing::TestWithParam<LevelCase> {};

// One seed feeds both the game and the bot, so a failing level can be played again exactly. The
// bot compares its own forecast with the field as it goes, and its log is shown if any forecast
// was wrong.
TEST_P(GoodBot, WinsTheLevelWithTheRulesMatchingTheGame) {
  const LevelCase& c = GetParam();
  const std::string room = "room_nivel_" + std::to_string(c.level);
  Harness h(room, "", 1, c.seed);
  bot::BotOptions o;
  o.seed = c.seed;
  std::ostringstream log;
  const bot::BotResult r = bot::play_level(*h.world, o, &log);
  EXPECT_TRUE(r.won) << bot::result_line(r);
  EXPECT_EQ(r.ended, "target");
  // The target is dereferenced, so the levels listed below must be ones that have a target score.
  EXPECT_GE(r.score, *h.g().puntos_sig_nivel);
  EXPECT_EQ(r.mismatches, 0) << log.str();
  // Zero mismatches would also be the result of checking nothing, so at least one shot must have
  // been compared.
  EXPECT_GT(r.checked, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, GoodBot,
                         ::testing::Values(LevelCase{1, 1}, LevelCase{4, 1}, LevelCase{6, 1},
                                           LevelCase{9, 1}, LevelCase{14, 1}, LevelCase{19, 1},
                                           LevelCase{24, 2}, LevelCase{29, 1}, LevelCase{34, 3},
                                           LevelCase{39, 1}, LevelCase{44, 3}),
                         [](const auto& info) {
                           // The level alone makes the name, so a level can appear just once in
                           // the list; a second seed for the same level would need the seed in the
                           // name too.
                           return "level" + std::to_string(info.param.level);
                         });

// Each player of the panel plays a level on a fixed seed to its end, its rules matching the game
// after every shot it could foresee.
struct PanelCase {
  bot::Strength strength;
  int level;
  // When false, a loss is accepted, but the forecasts must still match and the game must still not
  // end on time.
  bool must_win;
};

std::string panel_case_name(const PanelCase& c) {
  // Indexed by the number of the enum value, so the order here must follow bot::Strength, and a
  // new strength needs an entry. Greedy on level 14 becomes greedy_level14.
  const char* names[] = {"casual", "good", "greedy", "hurried"};
  return std::string(names[int(c.strength)]) + "_level" + std::to_string(c.level);
}

void PrintTo(const PanelCase& c, std::ostream* out) {
  *out << panel_case_name(c) << (c.must_win ? ", must win" : ", may lose");
}

class Panel : public ::testing::TestWithParam<PanelCase> {};

TEST_P(Panel, PlaysTheLevelWithTheRulesMatchingTheGame) {
  const PanelCase& c = GetParam();
  Harness h("room_nivel_" + std::to_string(c.level), "", 1, 7);
  bot::BotOptions o;
  o.strength = c.strength;
  o.seed = 7;
  std::ostringstream log;
  const bot::BotResult r = bot::play_level(*h.world, o, &log);
  // Holds for players that may lose as well: whatever the outcome, the end must not be the one
  // reported as "time".
  EXPECT_NE(r.ended, "time") << bot::result_line(r);
  if (c.must_win) {
    EXPECT_TRUE(r.won) << bot::result_line(r);
  }
  EXPECT_EQ(r.mismatches, 0) << log.str();
  EXPECT_GT(r.checked, 0);
  // Some shots cannot be foreseen and are played without a comparison, so the checked ones may be
  // fewer than the shots but never more.
  EXPECT_GE(r.shots, r.checked);
}

// Level 1 appears twice, which is why the name includes the player. Only those two cases have to
// be won.
INSTANTIATE_TEST_SUITE_P(Players, Panel,
                         ::testing::Values(PanelCase{bot::Strength::greedy, 1, true},
                                           PanelCase{bot::Strength::hurried, 1, true},
                                           PanelCase{bot::Strength::greedy, 14, false},
                                           PanelCase{bot::Strength::hurried, 24, false},
                                           PanelCase{bot::Strength::greedy, 44, false},
                                           PanelCase{bot::Strength::hurried, 39, false}),
                         [](const auto& info) { return panel_case_name(info.param); });

// The hint names the careful player's collect and shot; the game takes both taps, and the field
// after them is the one the planner foresaw. It is up until its shot is taken.
TEST(Hint, NamesAPairTheGameTakesThatDoesWhatThePlannerSays) {
  // Only the layouts are borrowed from these cases; their own columns are ignored, because the
  // pair to play comes from the hint.
  for (const ShotCase& c : {shot_cases[0], shot_cases[1]}) {
    SCOPED_TRACE(c.name);
    Harness h("room_nivel_4", c.layout, 1, 7);
    // The planner has to be in place before the key is pressed, since the game reaches it through
    // this hook alone.
    h.g().hooks.hint = &bot::hint_for;
    h.step(5);
    rt::InputFrame ask;
    ask.keys.push_back(rt::Key::hint);
    h.step(1, ask);
    // Copied out of the dump, which is a temporary; a reference into it would dangle on the next
    // line.
    const auto shown = h.dump()["overlay"];
    // Must stop the test on failure: reading a missing key from a constant JSON value is
    // undefined.
    ASSERT_TRUE(shown.contains("hint")) << shown;
    const int from = shown["hint"]["collect"], to = shown["hint"]["shoot"];
    bot::Board b = bot::read_board(*h.world);
    // Asked before the collect below changes b, with the multiplier the game has now, so the
    // planner sees the position the hint was made for.
    const bot::Move planned = bot::best_collect(b, int(h.g().multiplier));
    EXPECT_EQ(from, planned.from);
    EXPECT_EQ(to, planned.to);
    const int held = bot::collect(b, from);
    ASSERT_GE(held, 0);
    const bot::ShotResult r = bot::shoot(b, held, to);
    h.tap_column(from, 40);
    EXPECT_EQ(h.g().turno, brelvonda::Turn::shoot) << "the game took the collect";
    EXPECT_TRUE(h.dump()["overlay"].contains("hint")) << "up until its shot";
    h.tap_column(to, 90);
    // A dump with no overlay at all counts as the hint being gone, just like an overlay without
    // that entry.
    EXPECT_FALSE(h.dump().contains("overlay") && h.dump()["overlay"].contains("hint"));
    ASSERT_TRUE(bot::settled(*h.world));
    const bot::Board seen = bot::read_board(*h.world);
    EXPECT_EQ(seen, r.after) << "predicted:\n"
                             << bot::board_text(r.after) << "seen:\n"
                             << bot::board_text(seen);
    // Agreement alone would also pass for a pointless move, so the hinted shot must clear
    // something on these layouts.
    EXPECT_GT(r.removed, 0);
  }
}

// A world whose program gives no planner offers no hint, and asking changes nothing.
TEST(Hint, WithoutAPlannerThereIsNone) {
  // The hook is left unset here, which should both keep the hint key off the side controls and
  // make pressing it show nothing.
  Harness h("room_nivel_4", shot_cases[0].layout, 1, 7);
  h.step(5);
  for (const rt::SideControl& control : h.world->side_controls())
    EXPECT_NE(control.key, rt::Key::hint);
  rt::InputFrame ask;
  ask.keys.push_back(rt::Key::hint);
  h.step(1, ask);
  EXPECT_FALSE(h.dump().contains("overlay") && h.dump()["overlay"].contains("hint"));
}

// The greedy choice removes as many pieces as any move on the field, and it draws among the moves
// that tie.
TEST(Greedy, TakesAMoveThatRemovesMostAndDrawsAmongTies) {
  struct Case {
    const char* name;
    const char* layout;
    int most;   // pieces the best move removes
    bool ties;  // more than one move removes that many
  };
  // In the first layout the best move is to take the 0 from column 2 and shoot it up column 3,
  // under three 0s, which removes four; taking the 3 from column 1 up column 5 removes only three.
  // In the second, no colour has more than two balls, so every move removes none and all of them
  // tie.
  const Case cases[] = {
      {"the run of four beats the runs of three", R"(colours fixed
o=1 o=1 o=1 o=0 o=2 o=3 o=4 o=2 o=3 o=4
o=2 o=3 o=0 o=0 o=4 o=3 o=2 o=4 o=1 o=2
. . . o=0 . . . . . .
)",
       4, false},
      {"nothing clears: any move will do", R"(colours fixed
o=0 o=1 o=2 o=3 o=4 o=0 o=1 o=2 o=3 o=4
)",
       0, true},
  };
  for (const Case& c : cases) {
    Harness h("room_nivel_1", c.layout, 1, 3);
    h.step(5);
    const bot::Board b = bot::read_board(*h.world);
    // Made once for all forty draws. Made afresh inside the loop, it would give the same choice
    // each time and hide the ties.
    rt::Random random(11);
    std::set<std::pair<int, int>> chosen;
    for (int i = 0; i < 40; ++i) {
      const bot::Move m = bot::greedy_move(b, random);
      ASSERT_GE(m.from, 0) << c.name;
      // A collect changes the board it is given, so each draw is tried on its own copy.
      bot::Board taken = b;
      const int shot = bot::collect(taken, m.from);
      ASSERT_GE(shot, 0) << c.name;
      EXPECT_EQ(bot::shoot(taken, shot, m.to).removed, c.most) << c.name;
      chosen.insert({m.from, m.to});
    }
    // The single best move must come up in all forty draws, while a tie must yield at least two
    // different moves.
    EXPECT_EQ(chosen.size() > 1, c.ties) << c.name;
  }
}

using testing_files::read_text;

// Runs the game's binary through the shell and gives its exit code, or -1 when it did not exit
// normally. Output and errors both land in the file, because 2>&1 follows the redirection. The
// arguments are not quoted, so a path among them must hold no spaces.
int run(const std::string& args, const fs::path& out) {
  const std::string cmd =
      std::string(BRELVONDA_BINARY) + " " + args + " >" + out.string() + " 2>&1";
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The casual bot's game, recorded, replays through the driver to the same end, field for field.
TEST(BotCommand, RecordedGameReplaysThroughTheDriver) {
  const fs::path dir = fs::temp_directory_path() / ("brelvonda_bot_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // Passed unchanged to both runs, since the recorded taps fit only the same seed, room and mode.
  const std::string game = "--seed 5 --start room_nivel_4 --mode relax";
  ASSERT_EQ(run("--bot casual " + game + " --record " + (dir / "game.txt").string() + " --dump " +
                    (dir / "bot.json").string(),
                dir / "bot.txt"),
            0)
      << read_text(dir / "bot.txt");
  const std::string line = read_text(dir / "bot.txt");
  // A lost game is as good as a won one here; both exit with 0 and begin their line with the
  // result.
  ASSERT_TRUE(line.rfind("win ", 0) == 0 || line.rfind("lose ", 0) == 0) << line;
  const std::string script = read_text(dir / "game.txt");
  const auto at = line.find("steps=");
  ASSERT_NE(at, std::string::npos);
  // Skips the six characters of "steps=" and reads digits up to the first other character, so
  // "steps=1234 " gives 1234. The replay then stops on the step where the bot's game did.
  const long long steps = std::stoll(line.substr(at + 6));
  EXPECT_NE(script.find(" press "), std::string::npos);
  EXPECT_NE(script.find("--steps " + std::to_string(steps)), std::string::npos) << script;

  ASSERT_EQ(run("--headless " + game + " --save-dir " + (dir / "save").string() + " --input " +
                    (dir / "game.txt").string() + " --steps " + std::to_string(steps) + " --dump " +
                    (dir / "replay.json").string(),
                dir / "replay.txt"),
            0)
      << read_text(dir / "replay.txt");
  const auto bot_end = nlohmann::json::parse(read_text(dir / "bot.json"));
  const auto replay_end = nlohmann::json::parse(read_text(dir / "replay.json"));
  // Compared as parsed values, so spacing and the order of keys in the two files do not count.
  EXPECT_EQ(replay_end, bot_end);
  const bool won = line.rfind("win ", 0) == 0;
  const auto& instances = replay_end["instances"];
  const bool completed = std::any_of(instances.begin(), instances.end(), [](const auto& i) {
    return i["kind"] == "cartel_level_completed";
  });
  const bool failed = std::any_of(instances.begin(), instances.end(),
                                  [](const auto& i) { return i["kind"] == "cartel_level_failed"; });
  // Both signs are checked against the result, so a replay that ended with neither of them, or
  // with both, fails too.
  EXPECT_EQ(completed, won) << line;
  EXPECT_EQ(failed, !won) << line;
  fs::remove_all(dir);
}

TEST(BotCommand, BadBotOptionsAreRefusedWithAMessage) {
  struct Case {
    std::vector<std::string> args;
    // A fragment to be found within the error, so the wording around it may change freely.
    const char* message;
  };
  const std::vector<Case> cases = {
      {{"--bot", "fast", "--start", "room_nivel_1"}, "--bot is good, casual, greedy or hurried"},
      {{"--bot", "good"}, "give --start room_nivel_N"},
      {{"--bot", "good", "--start", "room_menu"}, "give --start room_nivel_N"},
      {{"--bot", "good", "--start", "room_nivel_51"}, "N from 1 to 50"},
      {{"--bot", "good", "--start", "room_nivel_2", "--input", "x.txt"}, "takes no --input"},
      {{"--record", "game.txt"}, "give --bot too"},
      {{"--bot", "good", "--start", "room_nivel_2", "--record"}, "--record needs a value"},
  };
  for (const auto& c : cases) {
    // Fresh for each case, so options parsed before one refusal cannot affect the next.
    app::DriverOptions o;
    std::string error;
    EXPECT_FALSE(app::parse_options(c.args, o, error)) << c.message;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  const fs::path out = fs::temp_directory_path() / ("brelvonda_bot_" + std::to_string(::getpid()));
  // Goes through the real program to show that a refusal reaches the shell as exit code 2. Room 0
  // lies just below the range of 1 to 50, as 51 in the table lies just above it.
  EXPECT_EQ(run("--bot casual --start room_nivel_0", out), 2);
  fs::remove(out);
}

}  // namespace
