// The game-completed panel.
#pragma once

#include "levels/end_panel.hpp"

namespace brelvonda {

// The target is reached at the last level: the mode starts again at level 1.
class cartel_game_completed : public end_panel {
 public:
  bool se_puede_pulsar_ya = false;
  void create() override;
  void step() override;    // points the win did not foresee: the high score they reach is saved
  void alarm0() override;  // the panel becomes tappable
  void press_anywhere() override;
  void fields(rt::Fields& out) const override { out.put("se_puede_pulsar_ya", se_puede_pulsar_ya); }

 private:
  double saved_total_ = 0;   // the whole total as last saved
  double saved_hscore_ = 0;  // the high score as last saved
};

}  // namespace brelvonda
