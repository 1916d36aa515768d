/*
 * Lets start-up code register the menu kinds without including their classes.
 */
#pragma once

#include "platform/world.hpp"

namespace brelvonda {

void register_menu_kinds(rt::World& world);

}  // namespace brelvonda
