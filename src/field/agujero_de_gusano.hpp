// The two ends of a wormhole: a shot that enters one goes on up from the other, and a falling
// piece goes on down; neither end ever falls.
#pragma once

#include "core/object.hpp"

namespace brelvonda {

class agujero_de_gusano1 : public GameObject {
 public:
  void create() override { image_speed = 0.5; }
};

class agujero_de_gusano2 : public GameObject {
 public:
  void create() override { image_speed = 0; }
};

}  // namespace brelvonda
