// A collected piece dropping into the launcher.
#pragma once

#include "core/object.hpp"

namespace brelvonda {

class player;
class agujero_de_gusano1;
class agujero_de_gusano2;

class bola_cayendo : public GameObject {
 public:
  void create() override {
    image_speed = 0;
    depth = -1;
  }
  void collision_player(player& p);  // the catch
  void collision_agujero1(agujero_de_gusano1& w);
  void collision_agujero2(agujero_de_gusano2& w);

 private:
  void pass_wormhole(rt::Instance* partner);
};

}  // namespace brelvonda
