// The level-select panel: shows the level to be played, its target and its best; a press at
// rest opens it. It opens on the level reached; its arrows, a swipe across its number and the
// arrow keys step down to any earlier level of the mode and back up to the level reached.
#pragma once

#include "core/object.hpp"

namespace brelvonda {

class cartel_select_level : public GameObject {
 public:
  void create() override;
  void press_anywhere() override;
  void step() override;
  void draw_end() override;

  // The level shown, which a press plays.
  double shown() const { return shown_; }
  // Show the level d below (d < 0) or above (d > 0), held between 1 and the level reached;
  // false when the panel is still sliding or the level stays as it was.
  bool step_level(int d);
  // Whether an arrow can step down (side -1) or up (side 1) from the level shown.
  bool can_step(int side);

 private:
  void play();
  void show_card();
  // The introduction's card, piece and sparkles shown now: the instances from..to.
  rt::InstanceId card_from_ = 0, card_to_ = 0;
  double shown_ = 0;
  // A touch that started on the number's row, followed until it ends: a tap or a swipe.
  bool following_ = false;
  double from_x_ = 0, last_x_ = 0;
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
