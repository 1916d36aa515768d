// Every kind of the play field.
#pragma once

#include "field/bola.hpp"
#include "field/chequea_colisiones.hpp"
#include "field/furniture.hpp"
#include "field/groups.hpp"
#include "field/moving.hpp"
#include "field/pieces.hpp"
#include "field/trozo_bola.hpp"
#include "platform/world.hpp"

namespace brelvonda {

void register_field_kinds(rt::World& world);

}  // namespace brelvonda
