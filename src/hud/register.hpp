/*
 * Declares the one call that registers the HUD kinds with a world.
 */
#pragma once

#include "platform/world.hpp"

namespace brelvonda {

void register_hud_kinds(rt::World& world);

}  // namespace brelvonda
