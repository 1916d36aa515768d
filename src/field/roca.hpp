// The rock: it never falls, refuses a collect, and stops a shot, which attaches below it.
#pragma once

#include "core/object.hpp"

namespace brelvonda {

class roca : public GameObject {
 public:
  // Every rock of a level shows the rock look drawn when the level started.
  void create() override {
    image_speed = 0;
    image_index = g().image_index_rocas;
  }
};

}  // namespace brelvonda
