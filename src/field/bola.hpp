// The ball: the ordinary piece. Its frame is its colour.
#pragma once

#include "core/object.hpp"

namespace brelvonda {

class bola : public GameObject {
 public:
  void create() override;
  void alarm1() override;  // the pulse
  // A vertical bomb is a ball with the vertical-bomb look.
  bool is_vertical_bomb() const;
};

}  // namespace brelvonda
