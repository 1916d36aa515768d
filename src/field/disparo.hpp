// The shot: the piece the launcher holds, then fires up a column. What a shot does to every
// piece it meets is here, one collision event a kind: a ball or a blocking piece takes it into
// the field below itself, a penalty piece uses it up, a wormhole sends it on, a spring sends it
// back, the multi-lightning strikes with its colour, the laser's beam destroys it.
#pragma once

#include "core/object.hpp"

namespace brelvonda {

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

class disparo : public GameObject {
 public:
  void create() override {
    image_speed = 0;
    depth = -1;
  }
  bool flying() const { return vspeed != 0; }
  // What the shot meets counts only while it flies: a shot held in the launcher meets nothing,
  // not even a piece that the last push brings down to the launcher's row. Each collision
  // below returns at once while the shot is held.
  void collision_limite_arriba(limite_arriba&);
  void collision_bola(bola& b);
  // A rock and either laser base stop the shot, which attaches below them.
  void collision_roca(roca& r);
  void collision_base_izquierda(base_rayo_izquierda& b);
  void collision_base_derecha(base_rayo_derecha& b);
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
  void fall_back();

 private:
  // A ball of the shot's frame in the cell below p, or on the top row in the shot's column.
  void attach_below(const rt::Instance& p);
  void attach_top();
  void attach_at(double x, double y, const rt::Instance* above = nullptr);
  // A vertical-bomb shot clears its column from the hit piece up to the top row.
  void clear_column(bola& hit);
  void pass_wormhole(rt::Instance* partner);
};

}  // namespace brelvonda
