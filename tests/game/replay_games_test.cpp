// Replays of real games through the driver: written by the bot and by --replay-out, proved by
// --verify, watched, and played again from their script twin; changed a byte or an input at a
// time, each refused or proved to what its inputs earn.
#include <gtest/gtest.h>

#include <csignal>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "app/replay_run.hpp"
#include "app/script.hpp"
#include "core/replay.hpp"
#include "core/rules_version.hpp"
#include "files.hpp"

namespace {

namespace fs = std::filesystem;
using brelvonda::Replay;
using brelvonda::ReplayEvent;
using testing_files::read_text;

// The code stays -1 unless the command exited by itself, so a run ended by a signal matches none
// of the exit codes the tests expect.
struct Ran {
  int code = -1;
  std::string out, err;
};

// Runs the built binary through the shell and waits for it. The shell splits args, so a path in
// them goes through quoted() first. Each run overwrites the same two capture files in dir, which
// must exist already; the texts are read into the result at once, so an earlier Ran keeps its own
// output after later runs.
Ran brelvonda(const fs::path& dir, const std::string& args) {
  const fs::path out = dir / "stdout.txt", err = dir / "stderr.txt";
  const std::string cmd = std::string("'") + BRELVONDA_BINARY + "' " + args + " >'" + out.string() +
                          "' 2>'" + err.string() + "'";
  const int status = std::system(cmd.c_str());
  Ran r;
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = read_text(out);
  r.err = read_text(err);
  return r;
}

// Single quotes keep the shell from splitting or expanding a path with spaces or signs in it; the
// path itself must hold no single quote.
std::string quoted(const fs::path& p) {
  return "'" + p.string() + "'";
}

// Replaces what the file held. The temporary stream is closed at the end of the statement, so the
// program started next reads all the bytes.
void write(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// The score a dump's game has earned: its running score and the points still on their way.
double earned(const std::string& dump) {
  // Text that is not JSON makes parse throw, which fails the test. A score of 1200 with 50 in
  // nuevos_puntos gives 1250.
  const auto j = nlohmann::json::parse(dump);
  return j["globals"]["score"].get<double>() + j["globals"]["nuevos_puntos"].get<double>();
}

// One won game of the bot is the source of nearly every bad file here: its bytes are cut, flipped
// or encoded again, so each case differs from a replay that has just been proved.
TEST(ReplayCommand, VerifyPrintsItsLineAndRefusesWhatItCannotProve) {
  const fs::path dir = testing_files::scratch_folder("replay_verify");
  const fs::path good = dir / "good.brv";
  ASSERT_EQ(brelvonda(dir, "--bot good --start room_nivel_1 --seed 11 --no-ads --replay-out " +
                               quoted(good))
                .code,
            0);
  const Ran ok = brelvonda(dir, "--verify " + quoted(good));
  ASSERT_EQ(ok.code, 0) << ok.err;
  // regex_match has to match the whole output, so a second line or a missing line end fails as
  // well.
  EXPECT_TRUE(std::regex_match(
      ok.out, std::regex("level 1 mode arcade result win score [0-9]+ steps [0-9]+ rules " +
                         std::to_string(brelvonda::rules_version) + "\n")))
      << ok.out;

  const std::string bytes = read_text(good);
  Replay replay;
  std::string why;
  ASSERT_TRUE(brelvonda::decode_replay(bytes, replay, why)) << why;
  Replay newer = replay;
  // Encoded again below, this replay carries a right check over its changed version, so the
  // refusal has to come from the version and not from the check.
  newer.rules = brelvonda::rules_version + 1;
  std::string damaged = bytes;
  // The exclusive or with a non-zero value always changes the byte and leaves the length alone,
  // which keeps this case apart from the truncated ones.
  damaged[bytes.size() / 2] = static_cast<char>(damaged[bytes.size() / 2] ^ 0x20);
  struct Case {
    const char* name;
    std::string contents;
    std::vector<std::string> said;
  };
  const std::vector<Case> cases = {
      {"damaged", damaged, {"damaged"}},
      {"truncated", bytes.substr(0, bytes.size() - 3), {"truncated"}},
      {"truncated text", brelvonda::replay_text(bytes).substr(0, 20), {"truncated"}},
      {"foreign", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR", {"not a replay"}},
      {"a script", "3 press 24 300\n", {"not a replay"}},
      {"newer rules",
       brelvonda::encode_replay(newer),
       {"rules version " + std::to_string(brelvonda::rules_version + 1),
        "this build plays rules version " + std::to_string(brelvonda::rules_version)}},
  };
  // Every case goes through the same file name, and the message must begin its reason with that
  // path. Output stays empty on a refusal, so a caller reading only stdout never sees a result
  // line.
  for (const Case& c : cases) {
    const fs::path file = dir / "bad.brv";
    write(file, c.contents);
    const Ran r = brelvonda(dir, "--verify " + quoted(file));
    EXPECT_EQ(r.code, 2) << c.name;
    EXPECT_EQ(r.out, "") << c.name;
    EXPECT_NE(r.err.find(file.string() + ": "), std::string::npos) << c.name << ": " << r.err;
    for (const std::string& s : c.said)
      EXPECT_NE(r.err.find(s), std::string::npos) << c.name << ": " << r.err;
    // Watching refuses it just the same, and writes nothing.
    const Ran watch = brelvonda(
        dir, "--headless --watch " + quoted(file) + " --dump " + quoted(dir / "never.json"));
    EXPECT_EQ(watch.code, 2) << c.name;
    EXPECT_FALSE(fs::exists(dir / "never.json")) << c.name;
  }
  EXPECT_EQ(brelvonda(dir, "--verify " + quoted(dir / "missing.brv")).code, 2);
  fs::remove_all(dir);
}

// The test makes none of the .brv and .txt files named here, so the expected words have to come
// from checking the options against each other, not from opening a file.
TEST(ReplayCommand, OptionsThatDoNotFitAReplayAreRefused) {
  const fs::path dir = testing_files::scratch_folder("replay_options");
  struct Case {
    const char* args;
    const char* said;
  };
  const std::vector<Case> cases = {
      {"--headless --replay-out r.brv", "give --start room_nivel_N"},
      {"--headless --start room_menu --replay-out r.brv", "give --start room_nivel_N"},
      {"--start room_nivel_3 --replay-out r.brv", "give --headless or --bot too"},
      {"--verify a.brv --seed 3", "a replay holds its own seed"},
      {"--headless --watch a.brv --input s.txt", "a replay holds its own seed"},
      {"--verify a.brv --watch a.brv", "give one"},
      {"--headless --watch a.brv --replay-out b.brv", "not a replay's"},
  };
  for (const Case& c : cases) {
    const Ran r = brelvonda(dir, c.args);
    EXPECT_EQ(r.code, 2) << c.args;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << c.args << ": " << r.err;
  }
  fs::remove_all(dir);
}

// A replay watched, headless or in a window, leaves the player's saved progress as it was and
// ends on the dump of the same game.
TEST(ReplayCommand, WatchingTouchesNoProgressAndEndsOnTheSameGame) {
  const fs::path golden = fs::path(BRELVONDA_SOURCE_DIR) / "tests/game/replays";
  const fs::path dir = testing_files::scratch_folder("replay_watch");
  const fs::path save = dir / "save";
  fs::create_directories(save);
  // Kept as a string so that the file can be compared with it byte for byte once both the headless
  // and the window run are over.
  const std::string progress = "[data]\nvc=7\nnivel_arcade=12\nhscore=99000\nbest_arcade_1=5\n";
  write(save / "brelvonda.ini", progress);
  const fs::path replay = golden / "runs_1.brv";
  // The dump of the proof is the reference that both watched runs are compared with.
  const Ran proof =
      brelvonda(dir, "--verify " + quoted(replay) + " --dump " + quoted(dir / "proved.json"));
  ASSERT_EQ(proof.code, 0) << proof.err;

  const Ran headless = brelvonda(dir, "--headless --watch " + quoted(replay) + " --save-dir " +
                                          quoted(save) + " --dump " + quoted(dir / "h.json"));
  ASSERT_EQ(headless.code, 0) << headless.err;
  EXPECT_EQ(read_text(dir / "h.json"), read_text(dir / "proved.json"));

  // In a window with no screen to show it on (SDL's stand-in drivers): the dump at its end, then
  // ended by SIGTERM, which the window answers as every signal to end: its saves stored, exit
  // 128 + 15.
  const fs::path shown = dir / "window.json";
  // The shell starts the window in the background and looks for a non-empty dump every 0.1
  // seconds, at most 300 times, so about 30 seconds. Then it sends SIGTERM to timeout, which
  // passes it on to the game, and wait hands back the exit status. The limit of 60 seconds ends a
  // game that hangs, and is longer than the polling so that it does not cut in first.
  const std::string cmd =
      "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 '" + std::string(BRELVONDA_BINARY) +
      "' --mute --watch " + quoted(replay) + " --save-dir " + quoted(save) + " --dump " +
      quoted(shown) + " 2>" + quoted(dir / "window.err") + " & pid=$!; for i in $(seq 300); " +
      "do [ -s " + quoted(shown) + " ] && break; sleep 0.1; done; " + "kill -TERM $pid; wait $pid";
  const int status = std::system(cmd.c_str());
  const std::string err = read_text(dir / "window.err");
  // This has to come before the checks of status and dump, which a build without a window cannot
  // meet.
  if (err.find("this build has no window") != std::string::npos) {
    GTEST_SKIP() << "a build without the window";
  }
  // SIGTERM is 15, so the expected code is 143: a normal exit with that number, passed on by the
  // shell.
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 128 + SIGTERM) << err;
  EXPECT_EQ(read_text(shown), read_text(dir / "proved.json"));

  EXPECT_EQ(read_text(save / "brelvonda.ini"), progress);
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(save))
    files.push_back(e.path().filename().string());
  EXPECT_EQ(files, std::vector<std::string>{"brelvonda.ini"}) << "nothing saved beside it";
  fs::remove_all(dir);
}

// The median of a list of sizes, and its ends.
std::string sizes_said(std::vector<std::size_t> sizes) {
  // The list is a copy, so the caller's order is untouched. With an even count the median is the
  // upper of the middle two: of 20 sizes, index 10, the eleventh smallest.
  std::sort(sizes.begin(), sizes.end());
  return "min " + std::to_string(sizes.front()) + " median " +
         std::to_string(sizes[sizes.size() / 2]) + " max " + std::to_string(sizes.back()) +
         " bytes";
}

// Each level's game is recorded by the bot once and then goes through the other forms: the tap
// script, the headless watch, the printed script and the text in a link. The bot's replay and the
// dump of the tap script's run are what the others are measured against.
TEST(ReplayGames, TwentyBotGamesRoundTripThroughEveryForm) {
  const fs::path dir = testing_files::scratch_folder("replay_round_trip");
  std::vector<std::size_t> sizes, won_sizes;
  for (int level = 1; level <= 20; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    // Odd levels are played in arcade and even ones in relax, so each mode gets ten games.
    const std::string mode = level % 2 ? "arcade" : "relax";
    // The bot, the tap script and the twin all get this same string; another seed, level or mode
    // would make a different game of the same taps.
    const std::string game = "--start room_nivel_" + std::to_string(level) + " --mode " + mode +
                             " --seed " + std::to_string(100 + level) + " --no-ads";
    const fs::path bot_replay = dir / "bot.brv", taps = dir / "taps.txt";
    const Ran bot = brelvonda(dir, "--bot good " + game + " --record " + quoted(taps) +
                                       " --replay-out " + quoted(bot_replay));
    ASSERT_EQ(bot.code, 0) << bot.err;
    const std::string result = bot.out.substr(0, bot.out.find(' '));
    // The 6 skips the length of "steps=", and stoll stops at the first character that is no digit:
    // "steps=1234 " gives 1234. The later runs need this number to stop at the step where the
    // bot's game did.
    const long long steps = std::stoll(bot.out.substr(bot.out.find("steps=") + 6));
    const std::string bytes = read_text(bot_replay);
    sizes.push_back(bytes.size());
    if (result == "win") won_sizes.push_back(bytes.size());

    // Proved: the bot's own result, its level, mode and steps.
    const Ran proof = brelvonda(dir, "--verify " + quoted(bot_replay));
    ASSERT_EQ(proof.code, 0) << proof.err;
    const std::string want_head =
        "level " + std::to_string(level) + " mode " + mode + " result " + result + " score ";
    // rfind with position 0 can match only at the very start, so this asks whether the line begins
    // with want_head.
    EXPECT_EQ(proof.out.rfind(want_head, 0), 0u) << proof.out;
    // The words on both sides keep a count of 123 from being found inside 1234.
    EXPECT_NE(proof.out.find(" steps " + std::to_string(steps) + " rules "), std::string::npos)
        << proof.out;

    // The bot's script through --input: the same replay written, byte for byte.
    fs::remove_all(dir / "save");
    const fs::path played = dir / "played.json", again = dir / "again.brv";
    const Ran input =
        brelvonda(dir, "--headless " + game + " --save-dir " + quoted(dir / "save") + " --input " +
                           quoted(taps) + " --steps " + std::to_string(steps) + " --dump " +
                           quoted(played) + " --replay-out " + quoted(again));
    ASSERT_EQ(input.code, 0) << input.err;
    EXPECT_EQ(read_text(again), bytes);

    // Watched headless: the same final dump; and its score is the one proved.
    const fs::path watched = dir / "watched.json";
    ASSERT_EQ(
        brelvonda(dir, "--headless --watch " + quoted(bot_replay) + " --dump " + quoted(watched))
            .code,
        0);
    EXPECT_EQ(read_text(watched), read_text(played));
    char score[64];
    // Printed without decimals and with a space at each end, to match the proof's line: 1250
    // becomes " score 1250 ", which is not found in a line that says 12500.
    std::snprintf(score, sizeof score, " score %.0f ", earned(read_text(played)));
    EXPECT_NE(proof.out.find(score), std::string::npos) << proof.out << " against" << score;

    // The script twin through --input, and the text form proved: the same again.
    const Ran twin = brelvonda(dir, "--replay-script " + quoted(bot_replay));
    ASSERT_EQ(twin.code, 0);
    write(dir / "twin.txt", twin.out);
    // The run before may have stored progress in this folder; the twin has to start from none, as
    // that run did.
    fs::remove_all(dir / "save");
    const fs::path from_twin = dir / "twin.json";
    ASSERT_EQ(brelvonda(dir, "--headless " + game + " --save-dir " + quoted(dir / "save") +
                                 " --input " + quoted(dir / "twin.txt") + " --steps " +
                                 std::to_string(steps) + " --dump " + quoted(from_twin))
                  .code,
              0);
    EXPECT_EQ(read_text(from_twin), read_text(played));
    const Ran text = brelvonda(dir, "--replay-text " + quoted(bot_replay));
    ASSERT_EQ(text.code, 0);
    write(dir / "link.txt", "https://example.org/#replay=" + text.out);
    // Comparing the output is enough: a refused replay prints nothing there, so it could not equal
    // the proof's line.
    EXPECT_EQ(brelvonda(dir, "--verify " + quoted(dir / "link.txt")).out, proof.out);
  }
  std::cout << "replays of 20 bot games: " << sizes_said(sizes) << "; of the " << won_sizes.size()
            << " won: " << sizes_said(won_sizes) << "\n";
  ASSERT_FALSE(won_sizes.empty());
  // sizes_said sorted only its own copy, so the list is sorted again before its middle is taken.
  std::sort(won_sizes.begin(), won_sizes.end());
  EXPECT_LE(won_sizes[won_sizes.size() / 2], 2048u) << "a typical won level fits in 2 KB";
  fs::remove_all(dir);
}

// One input of the replay changed: moved in time or place, of another kind, gone or doubled,
// or the steps played changed.
Replay changed_input(const Replay& base, std::mt19937_64& random) {
  // Works on a copy, so base stays whole. The generator is taken by reference, so that each call
  // goes on in its sequence instead of repeating the last change. The base needs at least one
  // event, since pick(0) would divide by zero.
  Replay r = base;
  const auto pick = [&](std::size_t n) { return std::size_t(random() % n); };
  const std::size_t i = pick(r.events.size());
  ReplayEvent& e = r.events[i];
  // A draw may leave the replay as it was, as when pick(9) gives 4 and x moves by 0. The caller
  // allows for that: it asks only that an accepted replay and its twin agree.
  switch (pick(8)) {
    case 0:
      // Moves the input by -20 to +20 steps but not below step 1: step 5 with a draw of 3 would be
      // -12 and becomes 1. It can land beyond the steps played, which decoding refuses.
      e.step = std::max<long long>(1, e.step + long(pick(41)) - 20);
      break;
    case 1:
      // One of the ten column centres, 24 to 456; a draw of 3 gives 168.
      e.x = 24 + 48 * double(pick(10));
      break;
    case 2:
      e.x += double(pick(9)) - 4;
      break;
    case 3:
      e.y = double(pick(854));
      break;
    case 4:
      // A press becomes a hold, and any other kind becomes a press. The length is set to 1 to 90
      // because a hold of length 0 would be refused.
      e.type =
          e.type == ReplayEvent::Type::press ? ReplayEvent::Type::hold : ReplayEvent::Type::press;
      e.length = 1 + long(pick(90));
      break;
    case 5:
      r.events.erase(r.events.begin() + long(i));
      break;
    case 6:
      // The element inserted lives in the same vector, which insert allows for. The reference e
      // may dangle afterwards and must not be used past this point.
      r.events.insert(r.events.begin() + long(i), e);
      break;
    default:
      // Takes off 0 to 199 steps. Inputs after the new end are left in place, and the decoder
      // refuses a replay that has them.
      r.steps = std::max<long long>(1, r.steps - long(pick(200)));
      break;
  }
  // The replay keeps its inputs in step order, as any writer of it does.
  std::stable_sort(r.events.begin(), r.events.end(),
                   [](const ReplayEvent& a, const ReplayEvent& b) { return a.step < b.step; });
  return r;
}

// Even rounds change one byte of the encoded file and leave its check as it was; odd rounds change
// an input and encode again, so the check is right and only the contents decide. What is accepted
// is played from its events and again from its printed script.
TEST(ReplayGames, AThousandChangesAreRefusedOrProvedToWhatTheirInputsEarn) {
  const fs::path golden = fs::path(BRELVONDA_SOURCE_DIR) / "tests/game/replays";
  const fs::path dir = testing_files::scratch_folder("replay_tamper");
  std::vector<std::string> bases;
  for (const char* name : {"runs_1.brv", "hyper_speed_24.brv", "keys_2.replay"}) {
    Replay r;
    std::string why, bytes;
    // Brings each recording to its binary form, whichever form the file has, so that the byte
    // changes below always fall on the binary.
    ASSERT_TRUE(brelvonda::replay_bytes(read_text(golden / name), bytes, why)) << why;
    ASSERT_TRUE(brelvonda::decode_replay(bytes, r, why)) << name << ": " << why;
    bases.push_back(bytes);
  }
  // The fixed seed gives the same thousand changes on every run. The standard fixes this
  // generator's sequence, and the draws use a plain remainder because library distributions may
  // differ between platforms.
  std::mt19937_64 random(20270105);
  int refused = 0, proved = 0, through_driver = 0;
  for (int n = 0; n < 1000; ++n) {
    // Three bases against two kinds of change repeat every six rounds, so each base gets both
    // kinds.
    const std::string& base = bases[std::size_t(n) % bases.size()];
    std::string bytes = base;
    Replay replay;
    std::string why;
    const bool byte_change = n % 2 == 0;
    if (byte_change) {
      const std::size_t at = random() % bytes.size();
      // The value is 1 to 255 and never 0, so the byte at that place always changes.
      const auto flip = static_cast<char>(1 + random() % 255);
      bytes[at] = static_cast<char>(bytes[at] ^ flip);
    } else {
      // Decoded afresh from the base, because replay still holds what the round before left in it.
      ASSERT_TRUE(brelvonda::decode_replay(base, replay, why));
      bytes = brelvonda::encode_replay(changed_input(replay, random));
    }
    if (!brelvonda::decode_replay(bytes, replay, why)) {
      EXPECT_FALSE(why.empty());
      ++refused;
      continue;
    }
    // Accepted: what it proves is what its inputs earn when its script twin is played.
    ++proved;
    app::ReplayOutcome outcome;
    std::string error, dump;
    ASSERT_TRUE(app::play_replay(replay, outcome, error, &dump)) << error;
    std::vector<app::ScriptCommand> script;
    ASSERT_TRUE(app::parse_script(app::replay_script(replay), "twin", script, error)) << error;
    // Only the events are replaced by those read back from the script; seed, level, mode and steps
    // stay, so a difference in the dump can come only from the inputs.
    Replay twin = replay;
    twin.events = app::replay_events(script, replay.steps);
    app::ReplayOutcome twin_outcome;
    std::string twin_dump;
    ASSERT_TRUE(app::play_replay(twin, twin_outcome, error, &twin_dump)) << error;
    EXPECT_EQ(twin_dump, dump) << n;
    EXPECT_EQ(twin_outcome.score, outcome.score) << n;
    EXPECT_EQ(twin_outcome.won, outcome.won) << n;
    // Every tenth of them through the driver's own --input, from the printed script.
    if (proved % 10 != 1) continue;
    // Reached for the 1st, 11th, 21st accepted replay and so on, since starting the program
    // several times for each one would be slow.
    ++through_driver;
    const fs::path file = dir / "changed.brv", script_file = dir / "changed.txt";
    write(file, bytes);
    const Ran proof = brelvonda(dir, "--verify " + quoted(file));
    ASSERT_EQ(proof.code, 0) << proof.err;
    EXPECT_EQ(proof.out, app::verify_line(replay, outcome) + "\n");
    write(script_file, brelvonda(dir, "--replay-script " + quoted(file)).out);
    fs::remove_all(dir / "save");
    const fs::path end = dir / "end.json";
    // The script gives the inputs; the seed, level, mode, ads and length of the game are passed as
    // options from the replay's head.
    const Ran input = brelvonda(
        dir, "--headless --save-dir " + quoted(dir / "save") + " --seed " +
                 std::to_string(replay.seed) + " --start room_nivel_" +
                 std::to_string(replay.level) + " --mode " + (replay.relax ? "relax" : "arcade") +
                 (replay.no_ads ? " --no-ads" : "") + " --steps " + std::to_string(replay.steps) +
                 " --input " + quoted(script_file) + " --dump " + quoted(end));
    ASSERT_EQ(input.code, 0) << input.err;
    char score[64];
    std::snprintf(score, sizeof score, " score %.0f ", earned(read_text(end)));
    EXPECT_NE(proof.out.find(score), std::string::npos) << proof.out << " against" << score;
  }
  std::cout << "1000 changes: " << refused << " refused, " << proved << " proved ("
            << through_driver << " of them through the driver)\n";
  EXPECT_EQ(refused + proved, 1000);
  // The 500 even rounds must all be refused, as a CRC-32 catches any change within a single byte.
  // It is a lower bound because some changed inputs are refused too, such as one moved past the
  // last step.
  EXPECT_GE(refused, 500) << "every changed byte is caught by the check";
  EXPECT_GE(proved, 300) << "most changed inputs make another game, not a broken replay";
  fs::remove_all(dir);
}

}  // namespace
