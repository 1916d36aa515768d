// The level-failed panel.
#pragma once

#include "core/object.hpp"

namespace brelvonda {

// A piece reached the bottom line. A held touch leads back to the level-select room.
class cartel_level_failed : public GameObject {
 public:
  void create() override;
  void held_anywhere() override;
};

}  // namespace brelvonda
