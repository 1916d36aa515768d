// The level-end test, run by the score counter after its counting every step.
#pragma once

#include "platform/world.hpp"

namespace brelvonda {

void level_end_test(rt::World& world);

}  // namespace brelvonda
