/*
 * Lets start-up code register the level kinds without including their classes.
 */
#pragma once

#include "platform/world.hpp"

namespace brelvonda {

void register_level_kinds(rt::World& world);

}  // namespace brelvonda
