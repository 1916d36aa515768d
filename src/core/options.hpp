// How a run of the game is started: what the driver or a frontend asks for.
#pragma once

#include <optional>
#include <string>

#include "core/values.hpp"

namespace brelvonda {

struct Options {
  std::string start_room;    // empty: the menu, as the game itself opens it
  std::optional<Mode> mode;  // from the driver's --mode
  // The push timer's speed for this run (the driver's --game-speed), in place of the saved
  // setting: see Globals::game_speed.
  std::optional<double> game_speed;
  std::string ad_unit_id = "local-interstitial-1";
};

}  // namespace brelvonda
