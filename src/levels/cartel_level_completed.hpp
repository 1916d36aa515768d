// The level-completed panel.
#pragma once

#include "levels/end_panel.hpp"

namespace brelvonda {

// The target is reached: raises the mode's level and saves; a tap, once the bonus count has
// finished, leads on. The level's best follows the total up as the bonus lands, and the panel
// says "NEW BEST" once the total beats it.
class cartel_level_completed : public end_panel {
 public:
  bool se_puede_pulsar_ya = false;
  void create() override;
  void step() override;
  void press_anywhere() override;
  void draw_end() override;
  void fields(rt::Fields& out) const override { out.put("se_puede_pulsar_ya", se_puede_pulsar_ya); }
  bool new_best() const { return new_best_; }

 private:
  // Keep the total as the level's best when it beats it, and the high score it reaches.
  void keep_total();
  double level_ = 0;
  double saved_hscore_ =
      0;  // the high score as last saved  // the level won; 0 for the tutorial, which keeps no best
  bool new_best_ = false;
};

}  // namespace brelvonda
