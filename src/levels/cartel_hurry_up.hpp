// The hurry-up sign: blinks three times and goes.
#pragma once

#include "core/object.hpp"

namespace brelvonda {

class cartel_hurry_up : public GameObject {
 public:
  double veces = 0;
  void create() override;
  void alarm0() override;
  void fields(rt::Fields& out) const override { out.put("veces", veces); }

 private:
  void blink();
};

}  // namespace brelvonda
