// A small note at the top of the screen while the progress is not being saved.
#pragma once

#include "platform/world.hpp"

namespace brelvonda {

void draw_save_note(rt::World& world);

}  // namespace brelvonda
