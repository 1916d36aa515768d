// A debris fragment of a removed piece: flies up, spins and falls off the screen.
#pragma once

#include "core/object.hpp"

namespace brelvonda {

class trozo_bola : public GameObject {
 public:
  double angulo = 0;  // spin in degrees a step
  void create() override;
  void step() override;
  void fields(rt::Fields& out) const override { out.put("angulo", angulo); }
};

}  // namespace brelvonda
