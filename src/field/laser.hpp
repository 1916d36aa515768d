// The laser beam between the two bases: it flares and fades; a shot that crosses it while it is
// strong is destroyed.
#pragma once

#include "core/object.hpp"

namespace brelvonda {

class rayo : public GameObject {
 public:
  double alfa = 1;
  void create() override;
  void draw_end() override;
  void fields(rt::Fields& out) const override { out.put("alfa", alfa); }
};

}  // namespace brelvonda
