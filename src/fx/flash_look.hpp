// How a full-screen flash is seen: its white look, or, when the player asked for fewer flashes,
// a soft dim of the screen that follows the flash's fade.
#pragma once

#include "core/object.hpp"

namespace brelvonda {

void draw_flash(GameObject& flash);

}  // namespace brelvonda
