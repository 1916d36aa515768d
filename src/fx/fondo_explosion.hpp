// The screen flash: a white flash over the whole screen that fades in five steps.
#pragma once

#include "fx/flash_look.hpp"

namespace brelvonda {

class fondo_explosion : public GameObject {
 public:
  void create() override;
  void alarm0() override;
  void draw() override { draw_flash(*this, pulse_); }

 private:
  FlashPulse pulse_;
};

}  // namespace brelvonda
