// The special pieces that hang in the field among the balls. What a shot does to each is the
// shot's business (disparo.cpp); here are their own events.
#pragma once

#include "core/object.hpp"

namespace brelvonda {

class bomba : public GameObject {
 public:
  void create() override { image_speed = 0.33; }
};

class roca : public GameObject {
 public:
  // Every rock of a level shows the rock look drawn when the level started.
  void create() override {
    image_speed = 0;
    image_index = g().image_index_rocas;
  }
};

class mezclar : public GameObject {
 public:
  void create() override { image_speed = 0.5; }
};

class tiempo : public GameObject {
 public:
  void create() override { image_speed = 0; }
};

class hipervelocidad : public GameObject {
 public:
  void create() override { image_speed = 0; }
};

class muelle : public GameObject {
 public:
  void create() override { image_speed = 0; }
};

class agujero_de_gusano1 : public GameObject {
 public:
  void create() override { image_speed = 0.5; }
};

class agujero_de_gusano2 : public GameObject {
 public:
  void create() override { image_speed = 0; }
};

class base_rayo_izquierda : public GameObject {
 public:
  void create() override;
  void alarm0() override;  // a new beam every 105 steps
};

class base_rayo_derecha : public GameObject {
 public:
  void create() override { image_speed = 0; }
};

class multirayo : public GameObject {
 public:
  bool drawing = false;
  double im_index_a_destruir = 0;
  void create() override { image_speed = 0.5; }
  void alarm0() override;    // the bolts begin
  void alarm1() override;    // the strike
  void draw_end() override;  // the bolts
  void fields(rt::Fields& out) const override {
    out.put("drawing", drawing);
    out.put("im_index_a_destruir", im_index_a_destruir);
  }
};

// Leaves a vertical bomb, a ball with its own look, in its place.
class bomba_vertical : public GameObject {
 public:
  void create() override;
};

}  // namespace brelvonda
