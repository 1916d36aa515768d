// The touch zone of one column; its x is the column's left edge. A tap on it sends the launcher
// under the column, unless input is locked or the level is over.
#pragma once

#include "core/object.hpp"

namespace brelvonda {

class tactil : public GameObject {
 public:
  void create() override { visible = false; }
  void press() override;
};

}  // namespace brelvonda
