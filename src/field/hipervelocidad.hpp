// Hyper speed, a penalty piece: a shot that hits it brings a new row at once and shortens the
// timer bar's next period.
#pragma once

#include "core/object.hpp"

namespace brelvonda {

class hipervelocidad : public GameObject {
 public:
  void create() override { image_speed = 0; }
};

}  // namespace brelvonda
