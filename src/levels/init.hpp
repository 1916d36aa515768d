// The level controller: resets the level's values, makes the touch zones and the score
// displays, picks the weather, deals the colours, and hosts the shuffle's re-colouring.
#pragma once

#include <vector>

#include "core/object.hpp"

namespace brelvonda {

class init : public GameObject {
 public:
  double veces_mezclado = 0;   // re-colourings since the last shuffle piece was hit
  bool fixed_colours = false;  // the room's layout keeps the colours it gives

  void create() override;  // the start sequence
  void alarm0() override;  // the colour deal
  void alarm1() override;  // one re-colouring of the shuffle
  void alarm2() override;  // thunder, in rain
  void alarm3() override;  // the advert preload
  void fields(rt::Fields& out) const override { out.put("veces_mezclado", veces_mezclado); }
};

// A shuffle piece was hit: the controller re-colours every ball, seven times over 60 steps.
void recolour_after_shuffle(rt::World& world);

// The colours of the deal: mi, mi+1, ... ma, mi, ... three of each in a row, shuffled with
// exactly n exchanges; only the first n entries are dealt.
std::vector<int> deal_colours(rt::Random& random, int n, int mi, int ma);

}  // namespace brelvonda
