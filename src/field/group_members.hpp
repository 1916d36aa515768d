// Which kinds belong to each group of groups.hpp. It names every piece of the field, so it sits
// above them all, and the composition root calls it.
#pragma once

#include "platform/world.hpp"

namespace brelvonda {

void register_groups(rt::World& world);

}  // namespace brelvonda
