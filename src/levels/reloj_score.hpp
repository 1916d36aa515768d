// The freeze clock: counts down 20 units of 60 steps under the timer bar while the bar is stopped.
// The freeze makes it, in the middle of the screen just under the bar.
#pragma once

#include "core/object.hpp"

namespace brelvonda {

class reloj_score : public GameObject {
 public:
  double contador = 20;
  void create() override;
  void alarm0() override;
  void draw() override;
  void fields(rt::Fields& out) const override { out.put("contador", contador); }
};

}  // namespace brelvonda
