// The bonus count of a completed level: the panel, the scan of empty rows and the row markers.
#pragma once

#include "levels/end_panel.hpp"

namespace brelvonda {

// Counts a bonus for every empty row from the bottom up.
class cartel_bonus : public end_panel {
 public:
  double new_bonus = 0;  // bonus points not yet shown
  double bonus = 0;      // bonus points shown
  void create() override;
  void alarm0() override;
  void step() override;  // the whole total reckoned again as the rows are counted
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
  void draw() override;  // not over the score and the corner numbers
};

}  // namespace brelvonda
