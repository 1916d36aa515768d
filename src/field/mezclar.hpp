// The shuffle, a penalty piece: a shot that hits it spins every ball and re-colours them
// (disparo.cpp; the level controller does the re-colouring).
#pragma once

#include "core/object.hpp"

namespace brelvonda {

class mezclar : public GameObject {
 public:
  void create() override { image_speed = 0.5; }
};

}  // namespace brelvonda
