#include "art/looks.hpp"

#include "art/look_kit.hpp"

namespace art {

void add_looks(rt::SpriteBank& bank) {
  add_ball_looks(bank);
  add_special_looks(bank);
  add_field_looks(bank);
  add_backdrop_looks(bank);
  add_panel_looks(bank);
  add_card_looks(bank);
  add_menu_looks(bank);
  add_glyph_looks(bank);
}

}  // namespace art
