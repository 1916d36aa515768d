// The ten number fonts, made from their glyph sprites on their first use.
#pragma once

#include "platform/world.hpp"

namespace brelvonda {

void build_number_fonts(rt::World& world);

}  // namespace brelvonda
