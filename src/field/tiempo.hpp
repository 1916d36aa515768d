// The time piece, a penalty piece: a shot that hits it stops the timer bar for a while.
#pragma once

#include "core/object.hpp"

namespace brelvonda {

class tiempo : public GameObject {
 public:
  void create() override { image_speed = 0; }
};

}  // namespace brelvonda
