// The bottom line: a field piece touching it fails the level.
#pragma once

#include "core/object.hpp"

namespace brelvonda {

class limite_bajo : public GameObject {
 public:
  void create() override;
  void collision_objetos(rt::Instance& piece);
};

}  // namespace brelvonda
