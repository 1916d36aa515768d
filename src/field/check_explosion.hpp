// Removes a ball it touches, and itself, without debris, points or sound.
#pragma once

#include "core/object.hpp"

namespace brelvonda {

class bola;

class check_explosion : public GameObject {
 public:
  void collision_bola(bola& ball);
};

}  // namespace brelvonda
