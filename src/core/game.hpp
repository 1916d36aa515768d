// The game as a library: everything it registers in a world, and how a run is started.
#pragma once

#include <optional>
#include <string>

#include "platform/world.hpp"

namespace brelvonda {

struct Options {
  std::string start_room;      // empty: the menu, as the game itself opens it
  std::optional<double> mode;  // arcade 1 or relax 1.5, from the driver's --mode
  std::string ad_unit_id = "local-interstitial-1";
};

// Register the game's kinds, groups and rooms; the name of the first room comes back.
std::string install(rt::World& world, const Options& options);

}  // namespace brelvonda
