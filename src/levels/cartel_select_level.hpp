// The level-select panel: shows the level to be played and its target; a press at rest opens it.
#pragma once

#include "core/object.hpp"

namespace brelvonda {

class cartel_select_level : public GameObject {
 public:
  void create() override;
  void press_anywhere() override;
  void draw_end() override;
};

// The cards of the new-piece introduction: a look and nothing else, drawn below the sparkles
// and the live piece.
class item_card : public GameObject {
 public:
  void create() override { depth = 20; }
};
class item_bomba : public item_card {};
class item_roca : public item_card {};
class item_mezclar : public item_card {};
class item_agujero : public item_card {};
class item_bomba_vertical : public item_card {};
class item_hipervelocidad : public item_card {};
class item_tiempo : public item_card {};
class item_muelle : public item_card {};
class item_multirayo : public item_card {};
class item_rayo : public item_card {};

// At the ten introduction levels: the card, a live copy of the new piece and its sparkle.
void introduce_new_item(rt::World& world, double nivel_arcade);

}  // namespace brelvonda
