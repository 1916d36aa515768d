// The two trails of a turn, drawn behind the pieces: estela_arriba follows a collected ball down
// into the launcher, estela_abajo follows the shot up its column.
#pragma once

#include "core/object.hpp"

namespace brelvonda {

class estela_arriba : public GameObject {
 public:
  void create() override {
    image_speed = 0;
    depth = 1;
  }
};

class estela_abajo : public GameObject {
 public:
  void create() override {
    image_speed = 0;
    depth = 1;
  }
};

}  // namespace brelvonda
