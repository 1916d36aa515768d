// The level-completed panel.
#pragma once

#include "levels/end_panel.hpp"

namespace brelvonda {

// The target is reached: raises the mode's level and saves, the level's best and the high score
// taking the whole total the panel will count; a tap, once the bonus count has finished, leads
// on. The panel says "NEW BEST" when that total beats the level's best.
class cartel_level_completed : public end_panel {
 public:
  bool se_puede_pulsar_ya = false;
  void create() override;
  void press_anywhere() override;
  void draw_end() override;
  void fields(rt::Fields& out) const override { out.put("se_puede_pulsar_ya", se_puede_pulsar_ya); }
  bool new_best() const { return new_best_; }
  // A whole total above the one saved at the win, which the win did not foresee: saved as the
  // level's best and the high score.
  void keep_total(double whole);

 private:
  double level_ = 0;         // the level won; 0 for the tutorial, which keeps no best
  double saved_total_ = 0;   // the whole total as last saved
  double saved_hscore_ = 0;  // the high score as last saved
  bool new_best_ = false;
};

}  // namespace brelvonda
