// The thunder flash of rainy levels: a double flicker with its thunder clap.
#pragma once

#include "fx/flash_look.hpp"

namespace brelvonda {

class relamapgo_y_trueno : public GameObject {
 public:
  void create() override;
  void alarm0() override;
  void draw() override { draw_flash(*this, pulse_); }

 private:
  FlashPulse pulse_;
};

}  // namespace brelvonda
