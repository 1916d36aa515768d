// The game-completed panel.
#pragma once

#include "levels/end_panel.hpp"

namespace brelvonda {

// The target is reached at the last level: the mode starts again at level 1.
class cartel_game_completed : public end_panel {
 public:
  bool se_puede_pulsar_ya = false;
  void create() override;
  void alarm0() override;  // the panel becomes tappable
  void press_anywhere() override;
  void fields(rt::Fields& out) const override { out.put("se_puede_pulsar_ya", se_puede_pulsar_ya); }
};

}  // namespace brelvonda
