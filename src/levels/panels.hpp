// The level-end panels: failed, completed with its bonus count, and game completed.
#pragma once

#include "core/object.hpp"
#include "levels/panels_fwd.hpp"

namespace brelvonda {

// A piece reached the bottom line. A held touch leads back to the level-select room.
class cartel_level_failed : public GameObject {
 public:
  void create() override;
  void held_anywhere() override;
};

// The target is reached: raises the mode's level and saves; a tap, once the bonus count has
// finished, leads on.
class cartel_level_completed : public GameObject {
 public:
  bool se_puede_pulsar_ya = false;
  void create() override;
  void press_anywhere() override;
  void fields(rt::Fields& out) const override { out.put("se_puede_pulsar_ya", se_puede_pulsar_ya); }
};

// Counts a bonus for every empty row from the bottom up.
class cartel_bonus : public GameObject {
 public:
  double new_bonus = 0;  // bonus points not yet shown
  double bonus = 0;      // bonus points shown
  void create() override;
  void alarm0() override;
  void draw_end() override;
  void fields(rt::Fields& out) const override {
    out.put("new_bonus", new_bonus);
    out.put("bonus", bonus);
  }
};

// The bonus scan: one row every 12 steps, from the bottom row up to the first occupied row.
class comprueba_bonus : public GameObject {
 public:
  double yy = 840;
  double ocupada = 0;
  void create() override;
  void alarm0() override;
  void fields(rt::Fields& out) const override {
    out.put("yy", yy);
    out.put("ocupada", ocupada);
  }
};

// Marks a bonus row.
class cuadrados_bonus : public GameObject {
 public:
  void create() override;
};

// The target is reached at the last level: the mode starts again at level 1.
class cartel_game_completed : public GameObject {
 public:
  bool se_puede_pulsar_ya = false;
  void create() override;
  void alarm0() override;  // the panel becomes tappable
  void press_anywhere() override;
  void fields(rt::Fields& out) const override { out.put("se_puede_pulsar_ya", se_puede_pulsar_ya); }
};

}  // namespace brelvonda
