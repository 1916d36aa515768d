// A player that plays a level to its end through the game itself: it steps the world, reads the
// field every step, and taps a column only when the game would take the tap, never faster than
// a person could.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "platform/world.hpp"

namespace bot {

// The players: careful (`good`) looks two shots ahead; `casual` takes its time and picks at
// random, mostly among the moves that clear something; `greedy` takes what removes most right
// now; `hurried` is greedy at a thumb's pace, and one tap in ten lands on the next column.
enum class Strength { casual, good, greedy, hurried };

// The player of a name on the command line; false for a name that is none of them.
bool strength_named(const std::string& name, Strength& out);
inline constexpr const char* strength_names = "good, casual, greedy or hurried";

struct BotOptions {
  Strength strength = Strength::good;
  std::uint64_t seed = 1;              // the bot's own choices; the game has its own seed
  long long max_steps = 20 * 60 * 60;  // twenty minutes of play
};

struct BotResult {
  bool won = false;
  // How the level ended: "target", or what reached the bottom line and what brought it there
  // ("push:roca", "shot:bola"), or "time" when max_steps ran out.
  std::string ended;
  long long steps = 0;  // the step the level ended in
  double score = 0;
  int shots = 0;
  int checked = 0;     // shots whose outcome the rules predicted and the field was compared
  int mismatches = 0;  // of those, the ones where the field was not as predicted
  long long longest_without_move = 0;  // steps in a row with no column to collect from
  long long longest_stuck = 0;         // steps in a row with input locked and nothing moving
  std::string script;                  // the taps, as an input script of the headless driver
};

// Plays the level room the world stands in (after start). Mismatches of the rules are written
// to `log` when it is given.
BotResult play_level(rt::World& world, const BotOptions& options, std::ostream* log = nullptr);

// The result as one line: "win steps=... score=... ended=...".
std::string result_line(const BotResult& r);

}  // namespace bot
