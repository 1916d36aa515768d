/*
 * Ties the classes of the menu and the tutorial to their kind names, with a sprite for those that
 * show one. The helpers vk_back, social_event and init_help are registered without.
 */
#include "menus/register.hpp"

#include "menus/menu.hpp"
#include "menus/tutorial.hpp"

namespace brelvonda {

void register_menu_kinds(rt::World& w) {
  w.add_kind<titulo>("titulo").sprite("spr_titulo");
  w.add_kind<btn_play_relax>("btn_play_relax").sprite("spr_btn_play_relax");
  w.add_kind<btn_play_arcade>("btn_play_arcade").sprite("spr_btn_play_arcade");
  w.add_kind<btn_musica>("btn_musica").sprite("spr_btn_musica");
  w.add_kind<btn_share>("btn_share").sprite("spr_btn_share");
  w.add_kind<vk_back>("vk_back");
  w.add_kind<social_event>("social_event");
  w.add_kind<init_help>("init_help");
  w.add_kind<cartel_help1>("cartel_help1").sprite("spr_cartel_help1");
  w.add_kind<cartel_help2>("cartel_help2").sprite("spr_cartel_help2");
  w.add_kind<tactil_help_1>("tactil_help_1").sprite("spr_tactil_help");
  // Both zones are given the same sprite, but tactil_help_2 overrides draw and paints
  // spr_tactil_help_arriba.
  w.add_kind<tactil_help_2>("tactil_help_2").sprite("spr_tactil_help");
}

}  // namespace brelvonda
