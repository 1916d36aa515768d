// The level-failed panel.
#pragma once

#include "levels/end_panel.hpp"

namespace brelvonda {

// A piece reached the bottom line. A held touch leads back to the level-select room.
class cartel_level_failed : public end_panel {
 public:
  void create() override;
  void held_anywhere() override;
};

}  // namespace brelvonda
