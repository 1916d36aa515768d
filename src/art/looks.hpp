// The game's looks, drawn in code on their first use: every sprite the kinds name.
#pragma once

#include <vector>

#include "platform/sprite.hpp"

namespace art {

// The groups of looks, in the order their sprites are numbered; each may be made on its own.
using LookGroup = void (*)(rt::SpriteBank&);
const std::vector<LookGroup>& look_groups();

void add_looks(rt::SpriteBank& bank);

}  // namespace art
