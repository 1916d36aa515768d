// The two particle systems with their types and emitters, made once at start-up.
#pragma once

#include "platform/world.hpp"

namespace brelvonda {

void create_particle_systems(rt::World& world);

}  // namespace brelvonda
