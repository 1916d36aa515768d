// A rain drop: falls steeply to the left and comes back in at the top.
#pragma once

#include "core/object.hpp"

namespace brelvonda {

class lluvia : public GameObject {
 public:
  void create() override;
  void draw() override;
};

}  // namespace brelvonda
