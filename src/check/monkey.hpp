// The monkey: random presses, holds and back keys in every room, played as a script through the
// driver's own session and script player under the invariant checker. What it finds comes with the
// driver command and the input script that play the same game again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/script.hpp"

namespace brelvonda::check {

// One game of the monkey: the room it starts in, the mode, the seed of the game and its input.
struct Episode {
  std::uint64_t seed = 0;
  std::string start;  // "" for the menu
  std::string mode;   // arcade or relax
  long long steps = 0;
};

// Every room the monkey starts from: the menu, the tutorial, the level select, and each level in
// both modes. Episode i of a soak starts in the room i modulo their number.
std::vector<Episode> starting_rooms();

struct Finding {
  long long step = 0;  // the step after which an invariant broke
  std::string problem;
  std::vector<app::ScriptCommand> script;  // the input up to that step
};

// The random input of an episode as a driver script: mostly taps on the field and the panels,
// now and then a hold, rarely the back key.
std::vector<app::ScriptCommand> monkey_script(std::uint64_t seed, long long steps);

// How an episode ended: the steps played (the game may end early), the room it ended in, and the
// rooms it went through.
struct EpisodeEnd {
  long long steps = 0;
  std::string room;
  int rooms_entered = 0;
};

// Play an episode; false with what broke.
bool play_episode(const Episode& e, Finding& out, EpisodeEnd& end);

// The script as the driver reads it, and the command that replays it up to the failing step.
std::string script_text(const std::vector<app::ScriptCommand>& script);
std::string driver_command(const Episode& e, const std::string& script_file, long long steps);

}  // namespace brelvonda::check
