// The command line of brelvonda.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct DriverOptions {
  bool headless = false;
  std::optional<std::uint64_t> seed;
  std::string save_dir;
  std::string start;
  std::string mode;  // "", "arcade" or "relax"
  std::string layout;
  std::string input;
  std::optional<long long> steps;
  std::string dump;
  std::string screenshot;
  std::string trace;
  std::string audio;  // where the headless driver writes the mixed sound (WAV)
  bool mute = false;
  bool no_ads = false;
  bool reduced_flashes = false;      // a soft dim instead of the white screen flashes
  std::optional<double> game_speed;  // the push timer: 1, 2, 4 or 0 (off), for this run
  bool help = false;
  std::string bot;             // "", "good" or "casual": a bot plays the --start level
  std::string record;          // where the bot writes its game as an input script
  bool progress_code = false;  // print the code of the saved progress
  std::string enter_code;      // take a code into the saved progress
  std::string replay_out;      // where a headless or bot run writes its replay
  std::string verify;          // a replay to play headless and report on
  std::string replay_script;   // a replay to print as an input script
  std::string replay_text;     // a replay to print in its URL-safe text
  std::string watch;           // a replay to play, in the window or headless
  // A layout's text in place of the --start room's (a replay's own), instead of --layout.
  std::optional<std::string> layout_text;
};

// False with a message when the command line is wrong.
bool parse_options(const std::vector<std::string>& args, DriverOptions& out, std::string& error);
const char* usage();

}  // namespace app
