// The spring: a shot that meets it comes back down to the launcher.
#pragma once

#include "core/object.hpp"

namespace brelvonda {

class muelle : public GameObject {
 public:
  void create() override { image_speed = 0; }
};

}  // namespace brelvonda
