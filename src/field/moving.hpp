// The pieces on their way: the falling piece, the shot, and the two trails.
#pragma once

#include "core/object.hpp"

namespace brelvonda {

class player;
class bola;
class bomba;
class mezclar;
class tiempo;
class hipervelocidad;
class muelle;
class agujero_de_gusano1;
class agujero_de_gusano2;
class multirayo;
class limite_arriba;
class roca;
class base_rayo_izquierda;
class base_rayo_derecha;

// A collected piece dropping into the launcher.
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

// The piece the launcher holds, then fires up a column.
class disparo : public GameObject {
 public:
  void create() override {
    image_speed = 0;
    depth = -1;
  }
  bool flying() const { return vspeed != 0; }
  void collision_limite_arriba(limite_arriba&);
  void collision_bola(bola& b);
  // A rock and either laser base stop the shot, which attaches below them.
  void collision_roca(roca& r);
  void collision_base_izquierda(base_rayo_izquierda& b);
  void collision_base_derecha(base_rayo_derecha& b);
  // A vertical-bomb shot clears its column from the hit piece up to the top row.
  void clear_column(bola& hit);
  void collision_bomba(bomba& b);
  void collision_mezclar(mezclar& m);
  void collision_tiempo(tiempo& t);
  void collision_hipervelocidad(hipervelocidad& h);
  void collision_muelle(muelle& s);
  void collision_agujero1(agujero_de_gusano1& w);
  void collision_agujero2(agujero_de_gusano2& w);
  void collision_multirayo(multirayo& m);
  // The laser beam found this shot on its line.
  void laser_hit();
  // The piece goes back down as a falling piece (a blocked wormhole, a spring, the top row
  // taken); the player keeps it.
  bola_cayendo& fall_back();

 private:
  void pass_wormhole(rt::Instance* partner);
  // The end of a shot that a piece took: input unlocks, the turn is collect again.
  void used_up();
};

// The trails are drawn behind the pieces.
class estela_arriba : public GameObject {
 public:
  void create() override {
    image_speed = 0;
    depth = 1;
  }
};

class estela_abajo : public GameObject {
 public:
  void create() override {
    image_speed = 0;
    depth = 1;
  }
};

}  // namespace brelvonda
