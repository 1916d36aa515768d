// The multi-lightning: a shot that hits it sends bolts to every ball of the shot's colour for
// 60 steps, then strikes them all.
#pragma once

#include "core/object.hpp"

namespace brelvonda {

class multirayo : public GameObject {
 public:
  bool drawing = false;
  double im_index_a_destruir = 0;
  void create() override { image_speed = 0.5; }
  void alarm0() override;    // the bolts begin
  void alarm1() override;    // the strike
  void draw_end() override;  // the bolts
  void fields(rt::Fields& out) const override {
    out.put("drawing", drawing);
    out.put("im_index_a_destruir", im_index_a_destruir);
  }
};

}  // namespace brelvonda
