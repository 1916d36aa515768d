// The vertical-bomb marker of a layout: it leaves a vertical bomb, a ball with its own look, in
// its place. A shot of that ball clears its column (disparo.cpp).
#pragma once

#include "core/object.hpp"

namespace brelvonda {

class bomba_vertical : public GameObject {
 public:
  void create() override;
};

}  // namespace brelvonda
