/*
 * Declares the call that adds the effect kinds to a world.
 */
#pragma once

#include "platform/world.hpp"

namespace brelvonda {

void register_fx_kinds(rt::World& world);

}  // namespace brelvonda
