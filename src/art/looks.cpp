/*
 * Runs the groups one after another on the same bank, from a list built on the first call and
 * shared by reference afterwards.
 */
#include "art/looks.hpp"

#include "art/look_kit.hpp"

namespace art {

const std::vector<LookGroup>& look_groups() {
  static const std::vector<LookGroup> groups = {
      add_ball_looks,  add_special_looks, add_field_looks, add_backdrop_looks,
      add_panel_looks, add_card_looks,    add_menu_looks,  add_glyph_looks};
  return groups;
}

void add_looks(rt::SpriteBank& bank) {
  for (LookGroup group : look_groups())
    group(bank);
}

}  // namespace art
