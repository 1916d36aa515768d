/*
 * Fills a world with the game's record, its kinds and its rooms, and gives back the name of the
 * room to open first.
 */
#include "core/game.hpp"

#include "core/state.hpp"
#include "core/vars.hpp"
#include "field/kinds.hpp"
#include "fx/register.hpp"
#include "hud/register.hpp"
#include "levels/register.hpp"
#include "levels/rooms.hpp"
#include "menus/register.hpp"

namespace brelvonda {

std::string install(rt::World& world, const Options& options) {
  auto state = std::make_unique<Globals>();
  state->options = options;
  // globals() casts this pointer without a check, so the record must be in place before anything
  // reads it.
  world.set_user(std::move(state));
  world.add_kind<vars>("vars");
  register_field_kinds(world);
  register_level_kinds(world);
  register_hud_kinds(world);
  register_fx_kinds(world);
  register_menu_kinds(world);
  register_rooms(world);
  return "room_inicio";
}

}  // namespace brelvonda
