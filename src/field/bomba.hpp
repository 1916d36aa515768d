// The bomb, a penalty piece that hangs in the field: a shot that hits it costs points, and at a
// score of 0 brings a new row at once (disparo.cpp).
#pragma once

#include "core/object.hpp"

namespace brelvonda {

class bomba : public GameObject {
 public:
  void create() override { image_speed = 0.33; }
};

}  // namespace brelvonda
