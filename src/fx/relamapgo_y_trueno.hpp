// The thunder flash of rainy levels: a double flicker with its thunder clap.
#pragma once

#include "core/object.hpp"

namespace brelvonda {

class relamapgo_y_trueno : public GameObject {
 public:
  void create() override;
  void alarm0() override;
};

}  // namespace brelvonda
