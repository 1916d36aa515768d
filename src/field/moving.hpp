// The pieces on their way: the falling piece, the shot, and the two trails.
#pragma once

#include "core/object.hpp"

namespace brelvonda {

class player;
class bola;
class limite_arriba;
class roca;
class base_rayo_izquierda;
class base_rayo_derecha;

// A collected piece dropping into the launcher.
class bola_cayendo : public GameObject {
 public:
  void create() override { image_speed = 0; }
  void collision_player(player& p);  // the catch
};

// The piece the launcher holds, then fires up a column.
class disparo : public GameObject {
 public:
  void create() override { image_speed = 0; }
  bool flying() const { return vspeed != 0; }
  void collision_limite_arriba(limite_arriba&);
  void collision_bola(bola& b);
  // A rock and either laser base stop the shot, which attaches below them.
  void collision_roca(roca& r);
  void collision_base_izquierda(base_rayo_izquierda& b);
  void collision_base_derecha(base_rayo_derecha& b);
  // A vertical-bomb shot clears its column from the hit piece up to the top row.
  void clear_column(bola& hit);
};

class estela_arriba : public GameObject {
 public:
  void create() override { image_speed = 0; }
};

class estela_abajo : public GameObject {
 public:
  void create() override { image_speed = 0; }
};

}  // namespace brelvonda
