// Groups of kinds. A look-up by a group finds an instance of any member kind. Which kinds belong
// to each is in group_members.hpp, above every piece; the pieces themselves use only these names.
#pragma once

#include "platform/world.hpp"

namespace brelvonda {

// Every piece of the field: the row push moves them, the bottom limit fails the level on them,
// and any of them holds the piece below it.
struct objetos {};
// The pieces that fall away when nothing holds them.
struct objetos_destruibles {};
// The kinds that refuse a collect while they are the lowest piece of a column.
struct bloqueantes {};

}  // namespace brelvonda
