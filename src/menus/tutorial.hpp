// The guided tutorial: one collect and one shot, each through a glowing zone shown with a sign.
#pragma once

#include "core/object.hpp"

namespace brelvonda {

class init_help : public GameObject {
 public:
  void create() override;
};

class cartel_help1 : public GameObject {
 public:
  void create() override;
};

class cartel_help2 : public GameObject {
 public:
  void create() override;
};

// The guided collect from the column whose left edge is x 288.
class tactil_help_1 : public GameObject {
 public:
  void create() override {
    image_speed = 1.0 / 30;
    depth = -600;
  }
  void press() override;
  void draw() override;
};

// The guided shot up the column whose left edge is x 144; its column's arrow points up.
class tactil_help_2 : public GameObject {
 public:
  void create() override;
  void press() override;
  void draw() override;
};

}  // namespace brelvonda
