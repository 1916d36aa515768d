// The phone's back key: from the menu it ends the game, from anywhere else it opens the menu.
// Being in every room, it also shows the note that progress is not being saved.
#pragma once

#include "core/object.hpp"

namespace brelvonda {

class vk_back : public GameObject {
 public:
  void step() override;
  void draw_end() override;
};

}  // namespace brelvonda
