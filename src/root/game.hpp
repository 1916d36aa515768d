// The game as a library: everything it registers in a world, and how a run is started. This is
// the composition root, the one place that knows every layer of the game.
#pragma once

#include <string>

#include "core/options.hpp"
#include "platform/world.hpp"

namespace brelvonda {

// Register the game's kinds, groups and rooms, and answer the lower layers' hooks; the name of
// the first room comes back.
std::string install(rt::World& world, const Options& options);

}  // namespace brelvonda
