// The sparkle that marks a new piece on the level-select panel.
#pragma once

#include "core/object.hpp"

namespace brelvonda {

class rayo_new_item : public GameObject {
 public:
  bool activado = false;
  void create() override;
  void alarm0() override;
  void step() override;
  void fields(rt::Fields& out) const override { out.put("activado", activado); }
};

}  // namespace brelvonda
