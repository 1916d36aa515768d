// The laser: two bases in one row, the left one making a beam every 105 steps. The beam flares
// and fades; a shot that crosses it while it is strong is destroyed.
#pragma once

#include "core/object.hpp"

namespace brelvonda {

class base_rayo_izquierda : public GameObject {
 public:
  void create() override;
  void alarm0() override;  // a new beam every 105 steps
};

class base_rayo_derecha : public GameObject {
 public:
  void create() override { image_speed = 0; }
};

class rayo : public GameObject {
 public:
  double alfa = 1;
  void create() override;
  void draw_end() override;
  void fields(rt::Fields& out) const override { out.put("alfa", alfa); }
};

}  // namespace brelvonda
