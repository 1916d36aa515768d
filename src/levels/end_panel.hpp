// What every level-end panel is drawn as: after all ordinary drawing, so that no points popup
// flying to the score counter crosses its title, its stars or its bonus.
#pragma once

#include "core/object.hpp"

namespace brelvonda {

class end_panel : public GameObject {
 public:
  void draw() override {}
  void draw_end() override { GameObject::draw(); }
};

}  // namespace brelvonda
