// The level-completed panel.
#pragma once

#include "levels/end_panel.hpp"

namespace brelvonda {

// The target is reached: raises the mode's level and saves; a tap, once the bonus count has
// finished, leads on.
class cartel_level_completed : public end_panel {
 public:
  bool se_puede_pulsar_ya = false;
  void create() override;
  void press_anywhere() override;
  void fields(rt::Fields& out) const override { out.put("se_puede_pulsar_ya", se_puede_pulsar_ya); }
};

}  // namespace brelvonda
