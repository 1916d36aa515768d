#include "core/vars.hpp"

#include "platform/world.hpp"

namespace brelvonda {

void vars::create() { world().goto_room("room_menu"); }

}  // namespace brelvonda
