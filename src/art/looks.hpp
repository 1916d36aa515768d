// The game's looks, drawn in code at start-up: every sprite the kinds name.
#pragma once

#include "platform/sprite.hpp"

namespace art {

void add_looks(rt::SpriteBank& bank);

}  // namespace art
