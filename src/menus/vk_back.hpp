// The phone's back key: from the menu it ends the game, from anywhere else it opens the menu.
#pragma once

#include "core/object.hpp"

namespace brelvonda {

class vk_back : public GameObject {
 public:
  void step() override;
};

}  // namespace brelvonda
